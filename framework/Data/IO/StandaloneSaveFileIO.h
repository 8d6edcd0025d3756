#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

#include "framework/Data/IO/AbstractSaveFileIO.h"
#include "framework/Data/IO/Crypto.h"

namespace OskUtils::Data::IO {

// The desktop store: baseFolder/folder/name.sav under the user's documents folder.
// Writes continue on a worker thread of the layer, one at a time in the order they were
// asked for, and raise FileWriteCompelte from there.
class StandaloneSaveFileIO : public AbstractSaveFileIO<Crypto> {
public:
    static constexpr int MAX_RETRIES = 5;

    explicit StandaloneSaveFileIO(std::filesystem::path baseFolder = defaultBaseFolder(),
                                  std::chrono::milliseconds retryDelay = std::chrono::milliseconds(200));
    // Finishes the writes already asked for.
    ~StandaloneSaveFileIO() override;

    std::string ReadFile(const std::string& folderName, const std::string& fileName, bool encrypted) override;
    void WriteFile(const std::string& folderName, const std::string& fileName, const std::string& data,
                   bool encrypted) override;
    bool SaveFileExists(const std::string& folderName, const std::string& fileName) override;
    const char* className() const override { return "StandaloneSaveFileIO"; }

    std::filesystem::path pathOf(const std::string& folderName, const std::string& fileName) const;
    const std::filesystem::path& baseFolder() const { return baseFolder_; }
    // Blocks until every write asked for so far has finished.
    void waitForWrites();

    static std::filesystem::path defaultBaseFolder();

private:
    struct PendingWrite {
        std::filesystem::path path;
        std::string text;
    };
    void run();
    void writeWithRetries(const PendingWrite& write);

    const std::filesystem::path baseFolder_;
    const std::chrono::milliseconds retryDelay_;
    std::mutex lock_;
    std::condition_variable changed_;
    std::deque<PendingWrite> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace OskUtils::Data::IO
