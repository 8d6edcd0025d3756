/*
 * Accepts a message when it shares at least one tag with the sink's own list, so an untagged
 * message never passes.
 */
#include "framework/Common/Logging/FilteredLogger.h"

#include <algorithm>

#include "engine/Platform/Console.h"

namespace OskUtils::Common::Logging {

FilteredLogger::FilteredLogger(Tags handledTags) : handledTags_(std::move(handledTags)) {
    if (handledTags_.empty()) engine::Console::logError("You created a FilteredLogger that can handle no tags!");
}

// {"A", "B"} passes a sink holding {"B"}; the capture flag plays no part.
bool FilteredLogger::CanHandle(const Tags& tags, bool) {
    return std::any_of(tags.begin(), tags.end(), [this](const std::string& tag) {
        return std::find(handledTags_.begin(), handledTags_.end(), tag) != handledTags_.end();
    });
}

}  // namespace OskUtils::Common::Logging
