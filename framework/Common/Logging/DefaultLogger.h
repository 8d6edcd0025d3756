/*
 * Declares the sink that prints to the engine console. Each kind of message has a form without
 * context and one with it, and the first runs through the second.
 */
#pragma once
#include "framework/Common/Logging/AbstractLogger.h"

namespace OskUtils::Common::Logging {

// The console sink: writes to the engine console, never lines captured from it.
class DefaultLogger : public AbstractLogger {
public:
    using AbstractLogger::Log;
    using AbstractLogger::LogError;
    using AbstractLogger::LogException;
    using AbstractLogger::LogWarning;

    // These overrides would hide the inherited one-tag overloads; the using declarations above
    // keep them callable on a DefaultLogger.
    void LogError(const Tags& tags, const LogMessage& message) override;
    void LogError(const Tags& tags, const LogMessage& message, const engine::Object* context) override;
    // A null exception is ignored and writes nothing.
    void LogException(const Tags& tags, const std::exception* exception) override;
    void LogException(const Tags& tags, const std::exception* exception, const engine::Object* context) override;
    void LogWarning(const Tags& tags, const LogMessage& message) override;
    void LogWarning(const Tags& tags, const LogMessage& message, const engine::Object* context) override;
    void Log(const Tags& tags, const LogMessage& message) override;
    void Log(const Tags& tags, const LogMessage& message, const engine::Object* context) override;
    // Looks at isCapture alone; the tags have no influence on the answer.
    bool CanHandle(const Tags& tags, bool isCapture) override;
};

}  // namespace OskUtils::Common::Logging
