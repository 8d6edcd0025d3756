/*
 * Holds a JSON object in memory and mirrors it to several stores. Loading takes the first store
 * that gives back a JSON object; if none does, the defaults become the content and are written out
 * at once. Flush sends the same text to every store, and a store answers through its completion
 * event. Changes made through set or operator[] stay in memory until the next Flush.
 */
#include "framework/Data/IO/SaveFile.h"

#include <cassert>

#include "engine/Platform/Console.h"
#include "framework/Common/Logging/OSKLogger.h"
#include "framework/Data/IO/AndroidSaveFileIO.h"
#include "framework/Data/IO/FallbackSaveFileIO.h"
#include "framework/Data/IO/SaveFileText.h"

namespace OskUtils::Data::IO {

// Order matters: readOrCreate asks the stores from first to last, so the preferences are read only
// when the first store has no readable file.
SaveFile::Layers SaveFile::defaultLayers() {
    Layers layers;
    layers.push_back(std::make_unique<AndroidSaveFileIO>());
    layers.push_back(std::make_unique<FallbackSaveFileIO>());
    return layers;
}

SaveFile::SaveFile(const std::string& folderName, const std::string& fName, bool, bool forceNew,
                   const std::optional<nlohmann::json>& defaultValues, bool debug)
    : SaveFile(defaultLayers(), folderName, fName, forceNew, defaultValues, debug) {}

SaveFile::SaveFile(Layers layers, const std::string& folderName, const std::string& fName, bool forceNew,
                   const std::optional<nlohmann::json>& defaultValues, bool debug)
    : name_(fName), folder_(folderName), isDebug_(debug), layers_(std::move(layers)) {
    if (defaultValues) {
        assert(defaultValues->is_object() && "save-file defaults must be a JSON object");
        defaultValues_ = *defaultValues;
    }
    // Connected before readOrCreate, which may already flush and so raise these events. The raw
    // store pointer stays valid as long as layers_ keeps its stores.
    for (auto& layer : layers_)
        layer->FileWriteCompelte.add([this, store = layer.get()](bool success) { onFileWriteComplete(*store, success); });
    readOrCreate(forceNew);
}

// With forceNew no store is read, so nothing is counted as unreadable and no copies are kept
// before the defaults go out.
void SaveFile::readOrCreate(bool forceNew) {
    std::vector<ISaveFileIO*> unreadable;
    if (!forceNew) {
        for (auto& layer : layers_) {
            ReadResult result = tryRead(*layer);
            // A store that failed earlier in the loop is left as it is here: no copy is made and
            // nothing is rewritten until the next Flush.
            if (result == ReadResult::Read) return;
            if (result == ReadResult::Failed) unreadable.push_back(layer.get());
        }
    }
    if (!unreadable.empty()) {
        Log("Failed to read SaveFile " + name_ + " using any available method. Will create new file!", true);
        keepUnreadable(unreadable);
    }
    curSaveFile_ = defaultValues_;
    isNewSaveFile_ = true;
    Flush();
}

// A store without the file is skipped silently; one that has it but cannot give it
// back is reported with where and why.
SaveFile::ReadResult SaveFile::tryRead(ISaveFileIO& layer) {
    std::string reason = "not a JSON object";
    try {
        if (!layer.SaveFileExists(folder_, name_)) return ReadResult::Missing;
        std::optional<nlohmann::json> parsed = SaveFileText::read(layer.ReadFile(folder_, name_, Encrypted()));
        if (parsed) {
            curSaveFile_ = std::move(*parsed);
            isNewSaveFile_ = false;
            return ReadResult::Read;
        }
    } catch (const std::exception& e) {
        reason = e.what();
    }
    if (reason == "Could not parse data") reason = "it does not decrypt to JSON with the save-file key";
    if (!reason.empty() && reason.back() == '.') reason.pop_back();
    Log("Failed to read SaveFile " + name_ + " using " + layer.className() + " (" + layer.describe(name_) + "): " + reason + ".",
        true);
    return ReadResult::Failed;
}

// Defaults are about to replace what could not be read: a copy may still be rescued
// (with the old key, say).
void SaveFile::keepUnreadable(const std::vector<ISaveFileIO*>& stores) {
    for (ISaveFileIO* store : stores) {
        std::string copy;
        try {
            copy = store->keepUnreadable(name_);
        } catch (const std::exception&) {
        }
        // An exception above leaves copy empty, so it is reported like a store that returned no
        // path.
        if (copy.empty()) Log("Could not keep the unreadable copy of SaveFile " + name_ + " from " + store->describe(name_), true);
        else Log("Kept the unreadable copy of SaveFile " + name_ + " from " + store->className() + " at " + copy, true);
    }
}

void SaveFile::Flush() {
    Log("Flushing save file " + name_, false);
    fileWriteDone_ = false;
    std::string text = SaveFileText::write(curSaveFile_);
    {
        // The completion handler takes this lock too, and a store may raise its event from inside
        // WriteFile, so the lock is released before the stores are called.
        std::lock_guard lock(flushedLock_);
        lastFlushed_ = text;
    }
    // One store's exception is logged and does not keep the text from the others.
    for (auto& layer : layers_) {
        try {
            layer->WriteFile(folder_, name_, text, Encrypted());
        } catch (const std::exception&) {
            Log("Failed to write SaveFile " + name_ + " using " + layer->className() + ".", true);
        }
    }
}

void SaveFile::onFileWriteComplete(ISaveFileIO& store, bool success) {
    if (!success) {
        size_t bytes = 0;
        {
            std::lock_guard lock(flushedLock_);
            bytes = lastFlushed_.size();
        }
        // The content stays out of the log: it is the child's, and the file is encrypted for a reason.
        std::string reason = store.lastWriteError.empty() ? "" : ": " + store.lastWriteError;
        Log("Failed to write data: " + name_ + " (" + std::to_string(bytes) + " bytes) using " + store.className() + " (" +
                store.describe(name_) + ")" + reason,
            true);
    }
    // Set after a failure too: it says that a store has answered, not that the text was kept.
    fileWriteDone_ = true;
}

// Looks at the current content only; a key that exists just in the defaults counts as missing
// until operator[] copies it in.
bool SaveFile::HasFlag(const std::string& name) const { return curSaveFile_.contains(name); }

SaveFileNode SaveFile::operator[](const std::string& key) {
    if (!curSaveFile_.contains(key)) {
        auto fallback = defaultValues_.find(key);
        // The default is copied in on first access, so even a plain read can add a key that the
        // next Flush writes.
        if (fallback != defaultValues_.end()) curSaveFile_[key] = *fallback;
    }
    return SaveFileNode(curSaveFile_, key);
}

void SaveFile::set(const std::string& key, const nlohmann::json& node) { curSaveFile_[key] = node; }

std::string SaveFile::ToString() const { return name_ + " - " + SaveFileText::write(curSaveFile_); }

std::vector<std::string> SaveFile::Flags() const {
    std::vector<std::string> keys;
    // nlohmann::json keeps object keys sorted, so the names come out in that order and not in the
    // order of insertion.
    for (auto it = curSaveFile_.begin(); it != curSaveFile_.end(); ++it) keys.push_back(it.key());
    return keys;
}

void SaveFile::Log(const std::string& message, bool warning) const {
    using Common::Logging::CommonTags;
    using Common::Logging::OSKLogger;
    if (isDebug_) {
        if (warning) OSKLogger::LogWarning(message, CommonTags::FILE_TAG);
        else OSKLogger::Log(message, CommonTags::FILE_TAG);
        return;
    }
    // The logger captures console lines, so these reach the log files too.
    if (warning) engine::Console::logWarning(message);
    else engine::Console::log(message);
}

}  // namespace OskUtils::Data::IO
