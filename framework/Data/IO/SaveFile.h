#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "framework/Data/IO/ISaveFileIO.h"
#include "framework/Data/IO/SaveFileNode.h"

namespace OskUtils::Data::IO {

// A named JSON object that survives restarts, stored encrypted twice: as a file in the
// persistent data folder and as an entry of the persistent preferences. Opening reads
// the file copy, then the preferences copy, and starts from the defaults when neither
// can be read. Changes stay in memory until Flush(), which rewrites both stores.
// Main thread only.
class SaveFile {
public:
    using Layers = std::vector<std::unique_ptr<ISaveFileIO>>;

    // `encrypted` is ignored: save files are encrypted on every platform.
    SaveFile(const std::string& folderName, const std::string& fName, bool encrypted, bool forceNew,
             const std::optional<nlohmann::json>& defaultValues = std::nullopt, bool debug = false);
    // The same over other stores (desktop builds, tests), tried and written in order.
    SaveFile(Layers layers, const std::string& folderName, const std::string& fName, bool forceNew,
             const std::optional<nlohmann::json>& defaultValues = std::nullopt, bool debug = false);
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    // The file store, then the preferences store.
    static Layers defaultLayers();

    void Flush();
    bool HasFlag(const std::string& name) const;
    // A member present only in the defaults is copied into the content first.
    SaveFileNode operator[](const std::string& key);
    void set(const std::string& key, const nlohmann::json& node);
    std::string ToString() const;

    bool IsNewSaveFile() const { return isNewSaveFile_; }
    bool Encrypted() const { return true; }
    const std::string& Name() const { return name_; }
    const std::string& Folder() const { return folder_; }
    bool IsDebug() const { return isDebug_; }
    bool FileWriteDone() const { return fileWriteDone_; }
    std::vector<std::string> Flags() const;
    const nlohmann::json& content() const { return curSaveFile_; }
    const nlohmann::json& DefaultValues() const { return defaultValues_; }
    const Layers& IOLayers() const { return layers_; }

private:
    enum class ReadResult { Missing, Read, Failed };
    void readOrCreate(bool forceNew);
    ReadResult tryRead(ISaveFileIO& layer);
    void keepUnreadable(const std::vector<ISaveFileIO*>& stores);
    void onFileWriteComplete(ISaveFileIO& store, bool success);
    void Log(const std::string& message, bool warning) const;

    std::string name_, folder_;
    bool isDebug_ = false;
    bool isNewSaveFile_ = false;
    nlohmann::json defaultValues_ = nlohmann::json::object();
    nlohmann::json curSaveFile_ = nlohmann::json::object();
    std::atomic<bool> fileWriteDone_{true};
    // Stores may finish on another thread; they report what this flush wrote.
    mutable std::mutex flushedLock_;
    std::string lastFlushed_;
    Layers layers_;  // last: destroyed first, while the handlers' targets still exist
};

}  // namespace OskUtils::Data::IO
