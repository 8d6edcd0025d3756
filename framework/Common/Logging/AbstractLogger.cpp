/*
 * Puts the tags before the message, each in its own brackets: tags A and B with text "hi" give
 * "[A][B] hi".
 */
#include "framework/Common/Logging/AbstractLogger.h"

namespace OskUtils::Common::Logging {

std::string AbstractLogger::WriteTag(const Tags& tags, const LogMessage& message) {
    if (tags.empty()) return message.text();
    std::string line;
    for (const std::string& tag : tags) line += "[" + tag + "]";
    return line + " " + message.text();
}

}  // namespace OskUtils::Common::Logging
