/*
 * Keeps saves as files, reading on the calling thread and writing on a worker thread. WriteFile()
 * prepares the text and queues it, run() takes the entries in order, and writeWithRetries()
 * reports each outcome. lock_ guards the queue and both flags, while changed_ signals in two
 * directions: new work to the worker, finished work to waitForWrites(). A read does not wait for
 * the queue, so it may return the text from before a pending write.
 */
#include "framework/Data/IO/StandaloneSaveFileIO.h"

#include "engine/Platform/Application.h"
#include "engine/Platform/Console.h"
#include "framework/Data/IO/FileAccess.h"
#include "framework/Data/IO/IOException.h"

namespace OskUtils::Data::IO {

std::filesystem::path StandaloneSaveFileIO::defaultBaseFolder() { return engine::Application::documentsPath(); }

StandaloneSaveFileIO::StandaloneSaveFileIO(std::filesystem::path baseFolder, std::chrono::milliseconds retryDelay)
    : baseFolder_(std::move(baseFolder)), retryDelay_(retryDelay) {}

StandaloneSaveFileIO::~StandaloneSaveFileIO() {
    {
        std::lock_guard guard(lock_);
        // Set under the lock, so that the worker cannot miss it between testing its condition and
        // going to sleep. The join then lasts until the queue is drained, retries included.
        stopping_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
}

std::filesystem::path StandaloneSaveFileIO::pathOf(const std::string& folderName, const std::string& fileName) const {
    return baseFolder_ / folderName / (fileName + ".sav");
}

std::string StandaloneSaveFileIO::ReadFile(const std::string& folderName, const std::string& fileName, bool encrypted) {
    std::filesystem::path path = pathOf(folderName, fileName);
    std::optional<std::string> stored = FileAccess::readAll(path);
    if (!stored) throw IOException("Could not read " + path.string());
    if (!encrypted) return *stored;
    return decodeStored(*stored, "Cpuld not parse data");
}

void StandaloneSaveFileIO::WriteFile(const std::string& folderName, const std::string& fileName, const std::string& data,
                                     bool encrypted) {
    std::error_code ec;
    std::filesystem::create_directories(baseFolder_ / folderName, ec);
    if (ec || !std::filesystem::is_directory(baseFolder_ / folderName)) {
        // This failure is reported on the caller's thread, before WriteFile() returns, unlike
        // those raised by the worker.
        FileWriteCompelte.invoke(false);
        return;
    }
    std::string text = encrypted ? crypto.Encrypt(data) : data;
    {
        std::lock_guard guard(lock_);
        queue_.push_back({pathOf(folderName, fileName), std::move(text)});
        // The thread starts with the first queued write, so a store that is just read from has
        // none.
        if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    }
    changed_.notify_all();
}

bool StandaloneSaveFileIO::SaveFileExists(const std::string& folderName, const std::string& fileName) {
    std::error_code ec;
    return std::filesystem::exists(pathOf(folderName, fileName), ec);
}

void StandaloneSaveFileIO::waitForWrites() {
    std::unique_lock guard(lock_);
    // An entry leaves the queue before it is written, so an empty queue alone does not mean
    // finished. Calling this from a completion handler on the worker would block forever, since
    // busy_ is still set there.
    changed_.wait(guard, [this] { return queue_.empty() && !busy_; });
}

void StandaloneSaveFileIO::run() {
    std::unique_lock guard(lock_);
    for (;;) {
        changed_.wait(guard, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and nothing left to write
        PendingWrite write = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        // The file is written without the lock, so that callers can queue more meanwhile.
        guard.unlock();
        writeWithRetries(write);
        guard.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

void StandaloneSaveFileIO::writeWithRetries(const PendingWrite& write) {
    engine::Console::log("Writing to " + write.path.string());
    for (int attempt = 1;; ++attempt) {
        try {
            FileAccess::writeAtomically(write.path, write.text);
            FileWriteCompelte.invoke(true);
            return;
        } catch (const std::exception&) {
            // MAX_RETRIES counts attempts, the first included: five tries with four pauses, 0.8 s
            // of waiting at the default delay.
            if (attempt >= MAX_RETRIES) {
                FileWriteCompelte.invoke(false);
                return;
            }
        }
        std::this_thread::sleep_for(retryDelay_);
    }
}

}  // namespace OskUtils::Data::IO
