#pragma once
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Routine.h"
#include "engine/Scene/Fields.h"
#include "framework/Common/Logging/Online/LogData.h"
#include "framework/Common/Logging/Online/OnlineLoggerCrypto.h"
#include "framework/Common/Logging/Tags.h"

namespace OskUtils::Common::Logging::Online {

// The sending half of online logging, on the persistent object "OnlineLogger": asks the
// site once per run whether to log online, then uploads the queue once a second as one
// encrypted, signed batch. The hand-over from the sink (Log) is inert in this product, so
// the queue fills only through WriteLog.
class InternalOnlineLogger : public engine::Component {
public:
    static constexpr const char* MARKER_FILE = "OSK_DISABLE_LOGGING";
    static constexpr const char* PREFERENCES_KEY = "OnlineLogger";
    static constexpr long PERMISSION_TIMEOUT_MS = 10000;
    static void setPermissionTimeout(long milliseconds);

    static void reflect(engine::Fields<InternalOnlineLogger>&) {}

    static void Init();
    static InternalOnlineLogger* Instance();
    static engine::GameObject* Host();

    static void Log(const std::string& message, const Tags& tags, LogLevel level, const std::string& stackTrace);
    static void LogException(const std::exception& ex, const Tags& tags, LogLevel level);
    void WriteLog(const std::string& message, const Tags& tags, LogLevel level, const std::string& stackTrace);

    // The folder of the marker file: $XDG_CONFIG_HOME, else ~/.config.
    static std::filesystem::path applicationDataFolder();
    // The body of one upload: percent-encoded cipher text, ";", signature.
    static std::string BatchBody(const LogDataContainer& batch, const OnlineLoggerCrypto& crypto,
                                 const std::string& secret);

    const std::string& UUID() const { return uuid_; }
    const std::string& ProductID() const { return productId_; }
    bool CanSend() const { return canSend_; }
    bool PermissionAsked() const { return permissionAsked_; }
    size_t unsentCount() const;

    void awake() override;
    void onDestroy() override;
    void onApplicationQuit() override { isQuitting_ = true; }

private:
    engine::Routine CheckCanSend();
    engine::Routine SendData();
    engine::Routine Send();
    std::vector<LogData> takeUnsent();

    std::string uuid_;
    std::string productId_;
    mutable std::mutex unsentLock_;
    std::vector<LogData> Unsent;
    bool isQuitting_ = false;
    bool canSend_ = false;
    bool permissionAsked_ = false;
    std::optional<OnlineLoggerCrypto> crypto_;
    std::string secret_;
};

}  // namespace OskUtils::Common::Logging::Online
