/*
 * Records the stack while an exception is being built, and renders any standard exception as text.
 */
#include "framework/Common/Logging/OSKException.h"

#include <boost/core/demangle.hpp>
#include <typeinfo>

#include "framework/Common/Logging/File/StackTraceFilter.h"

namespace OskUtils::Common::Logging {

OSKException::OSKException(const std::string& message)
    : std::runtime_error(message), stackTrace_(StackTraceFilter::FilteredText()) {}

std::string exceptionFullText(const std::exception& e) {
    std::string text = boost::core::demangle(typeid(e).name()) + ": " + e.what();
    // A foreign exception, or one with an empty trace, yields just "type: message" with no second
    // line.
    if (auto* own = dynamic_cast<const OSKException*>(&e); own && !own->stackTrace().empty())
        text += "\n" + own->stackTrace();
    return text;
}

}  // namespace OskUtils::Common::Logging
