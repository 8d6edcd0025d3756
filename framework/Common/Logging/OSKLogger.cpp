/*
 * Fans each log call out to the registered sinks. The public static forms reduce their arguments
 * to one dispatch() or dispatchException() call on the single instance, which asks each sink
 * whether it takes the tags and then calls the matching method. Lines written to the engine
 * console enter through ConsoleLogReceived() and take the same walk, marked as captures. The sinks
 * sit in a list that is replaced on change, so a walk needs the lock just long enough to copy a
 * pointer.
 */
#include "framework/Common/Logging/OSKLogger.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "framework/Common/Exceptions.h"
#include "framework/Common/Logging/CaptureGuard.h"

namespace OskUtils::Common::Logging {

namespace {
// Stays null until Init() has finished, so a non-null value means a complete logger.
std::atomic<OSKLogger*> instance{nullptr};

// A function-local static is built on first use, so logging from another file's static initialiser
// still finds a ready mutex.
std::mutex& initLock() {
    static std::mutex m;
    return m;
}

// A process that just exits still closes its log files.
void disposeFilesAtExit() {
    // Reads the pointer directly, because Instance() is able to build a logger and exit is no time
    // for that.
    if (OSKLogger* logger = instance.load())
        if (auto* files = logger->FileLogger()) files->Dispose();
}
}  // namespace

// Starts with an empty list instead of null, so the result of snapshot() can be dereferenced at
// any time.
OSKLogger::OSKLogger() : loggers_(std::make_shared<const std::vector<LoggerPtr>>()) {}

void OSKLogger::Init() {
    if (instance.load()) return;
    std::lock_guard lock(initLock());
    // Checked again under the lock: a thread that waited while another built the logger must not
    // build a second one with a second console listener.
    if (instance.load()) return;
    // Never destroyed: other threads and exit handlers may still log at shutdown.
    auto* logger = new OSKLogger();
    // Captures the new object because instance is still null here; going through Instance() would
    // re-enter Init() and block on the lock this thread holds.
    engine::Console::addListener([logger](const std::string& message, const std::string& stackTrace,
                                          engine::LogType type) { logger->ConsoleLogReceived(message, stackTrace, type); });
    logger->fileLogger_ = std::make_shared<Logging::FileLogger>();
    // Order matters: sinks are walked as appended, so the default sink gets a message before the
    // file sink does.
    logger->append(std::make_shared<DefaultLogger>());
    logger->append(logger->fileLogger_);
    // Published complete, so that no other thread sees a half-built logger.
    instance.store(logger);
    std::atexit(disposeFilesAtExit);
}

OSKLogger& OSKLogger::Instance() {
    if (OSKLogger* logger = instance.load()) return *logger;
    Init();
    return *instance.load();
}

std::shared_ptr<const std::vector<OSKLogger::LoggerPtr>> OSKLogger::snapshot() const {
    // The returned pointer keeps the list alive after the lock is released, even if a registration
    // replaces it. A sink may therefore log or register from inside a walk without deadlocking on
    // this lock.
    std::lock_guard lock(loggersLock_);
    return loggers_;
}

std::vector<OSKLogger::LoggerPtr> OSKLogger::Loggers() const { return *snapshot(); }

void OSKLogger::RegisterLogger(LoggerPtr logger) {
    if (!Instance().append(std::move(logger))) engine::Console::logError("Logger already registered");
}

// Compares pointers, not types: the same object is refused with false, while two separate sinks of
// one class may both be added.
bool OSKLogger::append(LoggerPtr logger) {
    std::lock_guard lock(loggersLock_);
    const auto& current = *loggers_;
    if (std::find(current.begin(), current.end(), logger) != current.end()) return false;
    auto next = std::make_shared<std::vector<LoggerPtr>>(current);
    next->push_back(std::move(logger));
    loggers_ = std::move(next);
    return true;
}

void OSKLogger::RemoveLogger(const LoggerPtr& logger) {
    if (!logger) throw Common::ArgumentNullException("logger");
    if (std::dynamic_pointer_cast<DefaultLogger>(logger)) engine::Console::logWarning("Removing default logger");
    OSKLogger& self = Instance();
    std::unique_lock lock(self.loggersLock_);
    const auto& current = *self.loggers_;
    auto found = std::find(current.begin(), current.end(), logger);
    if (found == current.end()) {
        // Released before the console call. The console feeds lines back into this logger, and if
        // that happens on this thread, snapshot() would lock the same non-recursive mutex and
        // hang.
        lock.unlock();
        engine::Console::logWarning("Logger not registered");
        return;
    }
    auto next = std::make_shared<std::vector<LoggerPtr>>(current);
    // The iterator belongs to the old list, so its offset is carried over: a sink found at index 1
    // is erased at index 1 of the copy.
    next->erase(next->begin() + (found - current.begin()));
    self.loggers_ = std::move(next);
}

void OSKLogger::reportWriterNotRegistered() { engine::Console::logError("File writer not registered"); }

// hasContext picks the sink's overload, since a null context may also be one the caller passed on
// purpose.
void OSKLogger::dispatch(Severity severity, const Tags& tags, const LogMessage& message, Context context,
                         bool hasContext, bool isCapture) {
    // No catch: a sink that throws ends this message's walk and reaches the caller.
    for (const LoggerPtr& sink : *snapshot()) {
        if (!sink->CanHandle(tags, isCapture)) continue;
        switch (severity) {
            case Severity::Info:
                hasContext ? sink->Log(tags, message, context) : sink->Log(tags, message);
                break;
            case Severity::Warning:
                hasContext ? sink->LogWarning(tags, message, context) : sink->LogWarning(tags, message);
                break;
            case Severity::Error:
                hasContext ? sink->LogError(tags, message, context) : sink->LogError(tags, message);
                break;
        }
    }
}

// The exception may be null and is handed on unchecked, so a sink must cope with a null pointer.
void OSKLogger::dispatchException(const Tags& tags, const std::exception* exception, Context context,
                                  bool hasContext, bool isCapture) {
    for (const LoggerPtr& sink : *snapshot()) {
        if (!sink->CanHandle(tags, isCapture)) continue;
        hasContext ? sink->LogException(tags, exception, context) : sink->LogException(tags, exception);
    }
}

void OSKLogger::ConsoleLogReceived(const std::string& message, const std::string&, engine::LogType type) {
    // Skips lines while the guard says so; otherwise a sink that writes to the console could be
    // fed its own output without end.
    if (CaptureGuard::IgnoreCapture()) return;
    // Five console types fold into three severities: Assert and Exception both become Error and
    // differ by tag alone. An exception line arrives as plain text, so it goes through dispatch()
    // and not dispatchException().
    switch (type) {
        case engine::LogType::Error: return dispatch(Severity::Error, {"ERROR"}, message, nullptr, false, true);
        case engine::LogType::Assert: return dispatch(Severity::Error, {"ASSERT"}, message, nullptr, false, true);
        case engine::LogType::Warning: return dispatch(Severity::Warning, {"WARNING"}, message, nullptr, false, true);
        case engine::LogType::Log: return dispatch(Severity::Info, {}, message, nullptr, false, true);
        case engine::LogType::Exception:
            return dispatch(Severity::Error, {"EXCEPTION"}, message, nullptr, false, true);
    }
    // Reached just for a value outside the listed enumerators.
    throw Common::ArgumentOutOfRangeException("type");
}

// The public forms: a single tag becomes a one-element array, no tag an empty one.
void OSKLogger::Log(const LogMessage& m) { Instance().dispatch(Severity::Info, {}, m, nullptr, false, false); }
void OSKLogger::Log(const LogMessage& m, const std::string& tag) {
    Instance().dispatch(Severity::Info, {tag}, m, nullptr, false, false);
}
void OSKLogger::Log(const LogMessage& m, const Tags& tags) {
    Instance().dispatch(Severity::Info, tags, m, nullptr, false, false);
}
// Passing a null context still sets hasContext, so the sinks' context overload is called with
// null.
void OSKLogger::Log(const LogMessage& m, Context c) { Instance().dispatch(Severity::Info, {}, m, c, true, false); }
void OSKLogger::Log(const LogMessage& m, Context c, const std::string& tag) {
    Instance().dispatch(Severity::Info, {tag}, m, c, true, false);
}
void OSKLogger::Log(const LogMessage& m, Context c, const Tags& tags) {
    Instance().dispatch(Severity::Info, tags, m, c, true, false);
}

void OSKLogger::LogWarning(const LogMessage& m) { Instance().dispatch(Severity::Warning, {}, m, nullptr, false, false); }
void OSKLogger::LogWarning(const LogMessage& m, const std::string& tag) {
    Instance().dispatch(Severity::Warning, {tag}, m, nullptr, false, false);
}
void OSKLogger::LogWarning(const LogMessage& m, const Tags& tags) {
    Instance().dispatch(Severity::Warning, tags, m, nullptr, false, false);
}
void OSKLogger::LogWarning(const LogMessage& m, Context c) {
    Instance().dispatch(Severity::Warning, {}, m, c, true, false);
}
// For example, a context c with the tag "Net" becomes Severity::Warning, {"Net"}, c, true, and
// false for a message that was not captured.
void OSKLogger::LogWarning(const LogMessage& m, Context c, const std::string& tag) {
    Instance().dispatch(Severity::Warning, {tag}, m, c, true, false);
}
void OSKLogger::LogWarning(const LogMessage& m, Context c, const Tags& tags) {
    Instance().dispatch(Severity::Warning, tags, m, c, true, false);
}

void OSKLogger::LogError(const LogMessage& m) { Instance().dispatch(Severity::Error, {}, m, nullptr, false, false); }
void OSKLogger::LogError(const LogMessage& m, const std::string& tag) {
    Instance().dispatch(Severity::Error, {tag}, m, nullptr, false, false);
}
void OSKLogger::LogError(const LogMessage& m, const Tags& tags) {
    Instance().dispatch(Severity::Error, tags, m, nullptr, false, false);
}
void OSKLogger::LogError(const LogMessage& m, Context c) { Instance().dispatch(Severity::Error, {}, m, c, true, false); }
void OSKLogger::LogError(const LogMessage& m, Context c, const std::string& tag) {
    Instance().dispatch(Severity::Error, {tag}, m, c, true, false);
}
void OSKLogger::LogError(const LogMessage& m, Context c, const Tags& tags) {
    Instance().dispatch(Severity::Error, tags, m, c, true, false);
}

// The pointer from get() stays usable for the whole walk because e outlives the call.
void OSKLogger::LogException(const LoggedException& e) { Instance().dispatchException({}, e.get(), nullptr, false, false); }
void OSKLogger::LogException(const LoggedException& e, const std::string& tag) {
    Instance().dispatchException({tag}, e.get(), nullptr, false, false);
}
void OSKLogger::LogException(const LoggedException& e, const Tags& tags) {
    Instance().dispatchException(tags, e.get(), nullptr, false, false);
}
void OSKLogger::LogException(const LoggedException& e, Context c) {
    Instance().dispatchException({}, e.get(), c, true, false);
}
void OSKLogger::LogException(const LoggedException& e, Context c, const std::string& tag) {
    Instance().dispatchException({tag}, e.get(), c, true, false);
}
void OSKLogger::LogException(const LoggedException& e, Context c, const Tags& tags) {
    Instance().dispatchException(tags, e.get(), c, true, false);
}

}  // namespace OskUtils::Common::Logging
