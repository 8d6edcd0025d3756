#pragma once
#include <sys/types.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Core/Event.h"
#include "engine/Core/Routine.h"
#include "framework/Data/API/CurlState.h"
#include "framework/Data/API/RequestLimits.h"

namespace OskUtils::Data::API {

// Downloads one file with the curl program, started without a shell, reading its
// progress meter. Only addresses that AllowedHosts allows are handed to it; it verifies
// certificates, ignores ~/.curlrc and does not follow redirections (it could not apply
// the host rule to their targets).
class CurlHelper {
public:
    // The tool: "updater"."curlPath" of product.json, or OSK_CURL_PATH; else /usr/bin/curl.
    static constexpr const char* CURL_PATH_ENV = "OSK_CURL_PATH";
    static std::string CurlBin;

    CurlHelper();
    ~CurlHelper();
    CurlHelper(const CurlHelper&) = delete;
    CurlHelper& operator=(const CurlHelper&) = delete;

    void Init(const std::string& url, const std::optional<std::filesystem::path>& localFile);
    void Download(const std::string& url, const std::optional<std::filesystem::path>& localFile, bool debug);
    void Download(bool debug);
    void Cancel();

    CurlState State() const { return state_.load(); }
    bool IsBusy() const { return State() == CurlState::WORKING; }
    bool IsNormalState() const;
    const std::string& Url() const { return url_; }
    const std::optional<std::filesystem::path>& TargetFile() const { return targetFile_; }
    const std::string& CurrentLocalFile() const { return currentLocalFile_; }

    // The tool's arguments for an address and a file (without the program itself).
    static std::vector<std::string> Arguments(const std::string& url, const std::string& file);
    // The deadline and the largest file, added after those: an attempt ends at the deadline,
    // or when nothing came for STALL_SECONDS, or when the announced size is too large; no
    // retry starts after the deadline. A file that grows too large is stopped by the monitor.
    static std::vector<std::string> LimitArguments(const RequestLimits& limits);
    static constexpr int STALL_SECONDS = 60;

    // One line of the progress meter: raises Progress and ETAChanged as it says.
    void ParseProgressLine(const std::string& line);

    engine::Event<CurlHelper&, int> Progress;
    engine::Event<CurlHelper&, const std::string&> ETAChanged;
    engine::Event<CurlHelper&> StateChanged;

private:
    void setState(CurlState state);
    engine::Routine Monitor();
    void readErrorOutput(int fd);
    bool exited();
    void reap(int status);
    bool grewTooLarge() const;
    void stopTooLarge();

    std::string url_;
    std::optional<std::filesystem::path> targetFile_;
    std::string currentLocalFile_;
    int64_t maxBytes_ = RequestLimits::DEFAULT_MAX_DOWNLOAD_BYTES;
    std::atomic<CurlState> state_{CurlState::NOT_STARTED};
    pid_t CurlProcess = -1;
    bool processExited_ = true;
    int exitCode_ = -1;
    std::thread reader_;
};

}  // namespace OskUtils::Data::API
