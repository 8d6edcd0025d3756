#pragma once
#include <atomic>

#include "framework/Common/Logging/FilteredLogger.h"
#include "framework/Common/Logging/Online/LogLevel.h"

namespace OskUtils::Common::Logging::Online {

// The logger's online sink: takes messages tagged "SAVE_FILE" and hands them to the
// internal sender, which in this product keeps none of them (see InternalOnlineLogger).
class OnlineLogger : public FilteredLogger {
public:
    OnlineLogger();

    static void InitializeInternalLogger();
    static bool InternalLoggerInitialized() { return initialized_.load(); }
    static void resetForTests() { initialized_.store(false); }

    void LogError(const Tags& tags, const LogMessage& message) override;
    void LogError(const Tags& tags, const LogMessage& message, const engine::Object* context) override;
    void LogException(const Tags& tags, const std::exception* exception) override;
    void LogException(const Tags& tags, const std::exception* exception, const engine::Object* context) override;
    void LogWarning(const Tags& tags, const LogMessage& message) override;
    void LogWarning(const Tags& tags, const LogMessage& message, const engine::Object* context) override;
    void Log(const Tags& tags, const LogMessage& message) override;
    void Log(const Tags& tags, const LogMessage& message, const engine::Object* context) override;

    // The level a message of that severity carries: CRITICAL when its tags say so.
    static LogLevel errorLevel(const Tags& tags);

private:
    bool CheckinInit(bool silent);

    static std::atomic<bool> initialized_;
};

}  // namespace OskUtils::Common::Logging::Online
