/*
 * Gives the program one static entry point for logging and for managing the sinks behind it. A
 * call names its severity, may add a context and tags, and goes through the single instance to
 * each sink that accepts those tags. File output has a second level: writers are registered with
 * the file sink, not in the logger's own list. That list changes under a mutex, while the file
 * sink pointer is set once, before the instance is published.
 */
#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Platform/Console.h"
#include "framework/Common/Logging/AbstractLogger.h"
#include "framework/Common/Logging/CommonTags.h"
#include "framework/Common/Logging/DefaultLogger.h"
#include "framework/Common/Logging/File/FileLogger.h"
#include "framework/Common/Logging/LogMessage.h"
#include "framework/Common/Logging/LoggedException.h"
#include "framework/Common/Logging/OSKException.h"
#include "framework/Common/Logging/Tags.h"

namespace OskUtils::Common::Logging {

// The process-wide logger: hands every message to its sinks in registration order and
// feeds them every line written to the engine console. Callable from any thread.
class OSKLogger {
public:
    using LoggerPtr = std::shared_ptr<AbstractLogger>;
    using Context = const engine::Object*;

    // Calling this is optional, since the first log call does it; repeated calls change nothing.
    static void Init();
    // The instance; reading it initialises the logger first.
    static OSKLogger& Instance();

    static void Log(const LogMessage& message);
    static void Log(const LogMessage& message, const std::string& tag);
    static void Log(const LogMessage& message, const Tags& tags);
    static void Log(const LogMessage& message, Context context);
    static void Log(const LogMessage& message, Context context, const std::string& tag);
    static void Log(const LogMessage& message, Context context, const Tags& tags);

    static void LogWarning(const LogMessage& message);
    static void LogWarning(const LogMessage& message, const std::string& tag);
    static void LogWarning(const LogMessage& message, const Tags& tags);
    static void LogWarning(const LogMessage& message, Context context);
    static void LogWarning(const LogMessage& message, Context context, const std::string& tag);
    static void LogWarning(const LogMessage& message, Context context, const Tags& tags);

    static void LogError(const LogMessage& message);
    static void LogError(const LogMessage& message, const std::string& tag);
    static void LogError(const LogMessage& message, const Tags& tags);
    static void LogError(const LogMessage& message, Context context);
    static void LogError(const LogMessage& message, Context context, const std::string& tag);
    static void LogError(const LogMessage& message, Context context, const Tags& tags);

    static void LogException(const LoggedException& exception);
    static void LogException(const LoggedException& exception, const std::string& tag);
    static void LogException(const LoggedException& exception, const Tags& tags);
    static void LogException(const LoggedException& exception, Context context);
    static void LogException(const LoggedException& exception, Context context, const std::string& tag);
    static void LogException(const LoggedException& exception, Context context, const Tags& tags);

    // An object already in the list is refused with a console error.
    static void RegisterLogger(LoggerPtr logger);
    // Throws ArgumentNullException("logger") for a null logger.
    static void RemoveLogger(const LoggerPtr& logger);
    // Removes each sink that is a T or derives from T, and does nothing when there is none.
    template <class T>
    static void RemoveLogger() {
        if constexpr (std::is_same_v<T, DefaultLogger>) engine::Console::logWarning("Removing default logger");
        // Loggers() returns a copy, so removing a sink inside the loop does not disturb the
        // iteration.
        for (const LoggerPtr& logger : Instance().Loggers())
            if (std::dynamic_pointer_cast<T>(logger)) RemoveLogger(logger);
    }

    // The file sink decides whether to take the writer; a false result is reported on the console,
    // not returned to the caller.
    template <class T>
    static void RegisterFileWriter() {
        if (!Instance().FileLogger()->template RegisterWriter<T>()) reportWriterNotRegistered();
    }
    // A null param means no registration at all, and no error is reported for it.
    template <class T, class P, class Constructor>
    static void RegisterFileWriter(P* param, Constructor factoryMethod) {
        if (!param) return;
        if (!Instance().FileLogger()->template RegisterWriter<T>(param, factoryMethod)) reportWriterNotRegistered();
    }
    // Returns false, after a console error, when the file sink removed nothing.
    template <class T>
    static bool RemoveFileWriter() {
        bool removed = Instance().FileLogger()->template RemoveWriter<T>();
        if (!removed) reportWriterNotRegistered();
        return removed;
    }

    // A snapshot of the sinks, in registration order.
    std::vector<LoggerPtr> Loggers() const;
    // The method shares its name with the type, so inside this class the type has to be written as
    // Logging::FileLogger. The logger keeps ownership of the returned object.
    Logging::FileLogger* FileLogger() const { return fileLogger_.get(); }

private:
    // Exceptions have no value here because they travel through dispatchException().
    enum class Severity { Info, Warning, Error };

    OSKLogger();
    // The one path that marks messages as captured.
    void ConsoleLogReceived(const std::string& message, const std::string& stackTrace, engine::LogType type);
    void dispatch(Severity severity, const Tags& tags, const LogMessage& message, Context context, bool hasContext,
                  bool isCapture);
    void dispatchException(const Tags& tags, const std::exception* exception, Context context, bool hasContext,
                           bool isCapture);
    std::shared_ptr<const std::vector<LoggerPtr>> snapshot() const;
    bool append(LoggerPtr logger);
    static void reportWriterNotRegistered();

    // Copy-on-write: a dispatch walks the list it read; a registration swaps in a new one.
    mutable std::mutex loggersLock_;
    // Never null and never edited in place; it is read and replaced under loggersLock_.
    std::shared_ptr<const std::vector<LoggerPtr>> loggers_;
    // Held apart from the list so that writers can still be registered and files closed after the
    // file sink has been removed from it.
    std::shared_ptr<Logging::FileLogger> fileLogger_;
};

}  // namespace OskUtils::Common::Logging
