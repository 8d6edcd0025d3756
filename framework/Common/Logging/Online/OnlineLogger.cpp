/*
 * Passes log calls on to InternalOnlineLogger, each with the level of its severity.
 * InitializeInternalLogger has to run before a sink is constructed, because the constructor
 * empties the handled tags when the shared flag is still unset. The logging methods test the flag
 * again on each call and drop the message while it is unset.
 */
#include "framework/Common/Logging/Online/OnlineLogger.h"

#include <algorithm>

#include "engine/Platform/Console.h"
#include "framework/Common/Logging/CommonTags.h"
#include "framework/Common/Logging/OSKException.h"
#include "framework/Common/Logging/Online/InternalOnlineLogger.h"

namespace OskUtils::Common::Logging::Online {

std::atomic<bool> OnlineLogger::initialized_{false};

// The base class gets its tag first, since CheckinInit may clear it again.
OnlineLogger::OnlineLogger() : FilteredLogger(Tags{CommonTags::FILE_TAG}) { CheckinInit(false); }

void OnlineLogger::InitializeInternalLogger() {
    // exchange reads and sets the flag in one step, so of two threads calling at once just one
    // reaches Init.
    if (initialized_.exchange(true)) {
        engine::Console::logWarning("Internal logger already initialized");
        return;
    }
    InternalOnlineLogger::Init();
}

bool OnlineLogger::CheckinInit(bool silent) {
    if (initialized_.load()) return true;
    if (!silent) engine::Console::logError("InternalLogger not initialized, call OnlineLogger.InitializeInternalLogger() first");
    setHandledTags({});
    return false;
}

LogLevel OnlineLogger::errorLevel(const Tags& tags) {
    // One CRITICAL tag anywhere in the list is enough; an empty list gives ERROR.
    return std::find(tags.begin(), tags.end(), CommonTags::CRITICAL) != tags.end() ? LogLevel::CRITICAL : LogLevel::ERROR;
}

void OnlineLogger::LogError(const Tags& tags, const LogMessage& message) {
    if (CheckinInit(true)) InternalOnlineLogger::Log(message.text(), tags, errorLevel(tags), "");
}
void OnlineLogger::LogError(const Tags& tags, const LogMessage& message, const engine::Object*) { LogError(tags, message); }

void OnlineLogger::LogException(const Tags& tags, const std::exception* exception) {
    // A null exception is dropped. The full text travels as the message, and the stack trace field
    // stays empty.
    if (CheckinInit(true) && exception) InternalOnlineLogger::Log(exceptionFullText(*exception), tags, errorLevel(tags), "");
}
void OnlineLogger::LogException(const Tags& tags, const std::exception* exception, const engine::Object*) {
    LogException(tags, exception);
}

void OnlineLogger::LogWarning(const Tags& tags, const LogMessage& message) {
    if (CheckinInit(true)) InternalOnlineLogger::Log(message.text(), tags, LogLevel::WARNING, "");
}
void OnlineLogger::LogWarning(const Tags& tags, const LogMessage& message, const engine::Object*) {
    LogWarning(tags, message);
}

void OnlineLogger::Log(const Tags& tags, const LogMessage& message) {
    if (CheckinInit(true)) InternalOnlineLogger::Log(message.text(), tags, LogLevel::INFO, "");
}
void OnlineLogger::Log(const Tags& tags, const LogMessage& message, const engine::Object*) { Log(tags, message); }

}  // namespace OskUtils::Common::Logging::Online
