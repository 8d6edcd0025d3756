/*
 * Sends tagged messages and exceptions to the engine console. The short overloads forward with a
 * null context to the long ones, which raise the capture guard, format the line and write.
 * CanHandle completes the loop protection by refusing captured lines.
 */
#include "framework/Common/Logging/DefaultLogger.h"

#include "engine/Platform/Console.h"
#include "framework/Common/Logging/CaptureGuard.h"
#include "framework/Common/Logging/OSKException.h"

namespace OskUtils::Common::Logging {

namespace {
// Raises the guard for the console write, and lowers it even when the write throws.
class GuardedWrite {
public:
    // The flag is a plain bool, not a count: a second GuardedWrite nested on the same thread would
    // lower it while the outer one still writes. That is why just the long overloads create one.
    GuardedWrite() { CaptureGuard::setIgnoreCapture(true); }
    ~GuardedWrite() { CaptureGuard::setIgnoreCapture(false); }
    GuardedWrite(const GuardedWrite&) = delete;
    GuardedWrite& operator=(const GuardedWrite&) = delete;
};

void annotateTags(const Tags& tags, const std::exception& exception) {
    if (tags.empty()) return;
    // The console call for exceptions takes no tags, so they travel inside the exception itself.
    // Only an OSKException has a place for them; with other types the tags are not shown.
    if (auto* own = dynamic_cast<const OSKException*>(&exception)) own->data()["Tags"] = tags;
}
}  // namespace

void DefaultLogger::LogError(const Tags& tags, const LogMessage& message) { LogError(tags, message, nullptr); }

void DefaultLogger::LogError(const Tags& tags, const LogMessage& message, const engine::Object* context) {
    GuardedWrite guard;
    engine::Console::logError(WriteTag(tags, message), context);
}

void DefaultLogger::LogException(const Tags& tags, const std::exception* exception) {
    LogException(tags, exception, nullptr);
}

void DefaultLogger::LogException(const Tags& tags, const std::exception* exception, const engine::Object* context) {
    // The pointer may be null, and both calls below dereference it.
    if (!exception) return;
    annotateTags(tags, *exception);
    GuardedWrite guard;
    engine::Console::logException(*exception, context);
}

void DefaultLogger::LogWarning(const Tags& tags, const LogMessage& message) { LogWarning(tags, message, nullptr); }

void DefaultLogger::LogWarning(const Tags& tags, const LogMessage& message, const engine::Object* context) {
    GuardedWrite guard;
    engine::Console::logWarning(WriteTag(tags, message), context);
}

void DefaultLogger::Log(const Tags& tags, const LogMessage& message) { Log(tags, message, nullptr); }

void DefaultLogger::Log(const Tags& tags, const LogMessage& message, const engine::Object* context) {
    GuardedWrite guard;
    engine::Console::log(WriteTag(tags, message), context);
}

bool DefaultLogger::CanHandle(const Tags&, bool isCapture) { return !isCapture; }

}  // namespace OskUtils::Common::Logging
