/*
 * Defines the interface that log sinks implement, with a tag list on each logging call. The
 * one-tag overloads are not virtual: they wrap the tag in a list and call the matching virtual
 * method, so a sink implements just the list forms. WriteTag supplies a shared line format that a
 * sink may replace.
 */
#pragma once
#include <exception>
#include <string>

#include "framework/Common/Logging/LogMessage.h"
#include "framework/Common/Logging/Tags.h"

namespace engine {
// Only pointers to it appear here, so a declaration is enough and the header stays free of the
// engine's own.
class Object;
}

namespace OskUtils::Common::Logging {

// A sink of the logger. `exception` may be null (a missing exception); `context` is the
// scene object the message concerns, or null.
class AbstractLogger {
public:
    virtual ~AbstractLogger() = default;

    // A subclass that overrides one LogError hides the other overloads, the one-tag ones included,
    // unless it brings them back with a using declaration. The same holds for LogException,
    // LogWarning and Log.
    virtual void LogError(const Tags& tags, const LogMessage& message) = 0;
    virtual void LogError(const Tags& tags, const LogMessage& message, const engine::Object* context) = 0;
    virtual void LogException(const Tags& tags, const std::exception* exception) = 0;
    virtual void LogException(const Tags& tags, const std::exception* exception, const engine::Object* context) = 0;
    virtual void LogWarning(const Tags& tags, const LogMessage& message) = 0;
    virtual void LogWarning(const Tags& tags, const LogMessage& message, const engine::Object* context) = 0;
    virtual void Log(const Tags& tags, const LogMessage& message) = 0;
    virtual void Log(const Tags& tags, const LogMessage& message, const engine::Object* context) = 0;
    // isCapture tells a line captured from the console from one logged directly, so a sink can
    // refuse its own output coming back.
    virtual bool CanHandle(const Tags& tags, bool isCapture) = 0;
    virtual std::string WriteTag(const Tags& tags, const LogMessage& message);
    // Empty by default, so a sink that holds no resources need not override it.
    virtual void Dispose() {}

    // One-tag conveniences.
    void LogError(const std::string& tag, const LogMessage& message) { LogError(Tags{tag}, message); }
    void LogError(const std::string& tag, const LogMessage& message, const engine::Object* context) {
        LogError(Tags{tag}, message, context);
    }
    void LogException(const std::string& tag, const std::exception* exception) { LogException(Tags{tag}, exception); }
    void LogException(const std::string& tag, const std::exception* exception, const engine::Object* context) {
        LogException(Tags{tag}, exception, context);
    }
    void LogWarning(const std::string& tag, const LogMessage& message) { LogWarning(Tags{tag}, message); }
    void LogWarning(const std::string& tag, const LogMessage& message, const engine::Object* context) {
        LogWarning(Tags{tag}, message, context);
    }
    void Log(const std::string& tag, const LogMessage& message) { Log(Tags{tag}, message); }
    void Log(const std::string& tag, const LogMessage& message, const engine::Object* context) {
        Log(Tags{tag}, message, context);
    }
};

}  // namespace OskUtils::Common::Logging
