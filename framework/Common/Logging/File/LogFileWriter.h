#pragma once
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "framework/Common/Logging/LogMessage.h"
#include "framework/Common/Logging/Tags.h"

namespace OskUtils::Common::Logging {

// One log file per run of the application. Derived writers call CreateFile() in their
// constructor; writes from any thread are serialised, so entries never interleave.
class LogFileWriter {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    explicit LogFileWriter(std::string baseFileName);
    virtual ~LogFileWriter();
    LogFileWriter(const LogFileWriter&) = delete;
    LogFileWriter& operator=(const LogFileWriter&) = delete;

    virtual void Dispose();
    // The tags this writer takes; none (nullopt) is refused at registration.
    virtual std::optional<std::set<std::string>> HandledTags() const = 0;
    virtual bool GuardFileCount() const = 0;
    virtual int MaxFileCount() const = 0;
    virtual std::string FolderPath() const = 0;
    virtual void Write(const Tags& tags, const LogMessage& message);
    virtual std::string WriteTag(const Tags& tags, const LogMessage& message);

    // Writes one entry: the time, the text and the caller's stack trace.
    void Write(const std::string& text);

    const std::string& BaseFileName() const { return baseFileName_; }
    std::string FullFilePath() const;
    bool IsUsable() const { return isUsable_; }
    bool IsDisposed() const;

    static std::string GetDefaultLogFolder();
    // The local time that names files and stamps entries; tests pin it.
    static void setClock(Clock clock);
    static std::chrono::system_clock::time_point now();

protected:
    void CreateFile();
    bool EnforceFileCountGuard();

private:
    std::optional<std::filesystem::path> chooseFileName(const std::string& stamp) const;
    void subscribeToQuit();

    const std::string baseFileName_;
    std::atomic<bool> isUsable_ = false;
    std::atomic<bool> createWasCalled_ = false;
    FILE* writer_ = nullptr;
    std::string fullFilePath_;
    bool isDisposed_ = false;
    mutable std::mutex writeLock_;
    // Lets the quitting handler outlive this writer safely.
    std::shared_ptr<LogFileWriter*> quitToken_;
};

}  // namespace OskUtils::Common::Logging
