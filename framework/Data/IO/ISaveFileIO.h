#pragma once
#include <functional>
#include <string>

#include "engine/Core/Event.h"

namespace OskUtils::Data::IO {

using FileWriteHandler = std::function<void(bool success)>;

// One store of a save file. ReadFile returns the plain JSON text and throws when the
// store cannot be read, decrypted or verified.
class ISaveFileIO {
public:
    virtual ~ISaveFileIO() = default;

    // Raised once per WriteFile with whether the text reached the store.
    engine::Event<bool> FileWriteCompelte;

    virtual std::string ReadFile(const std::string& folderName, const std::string& fileName, bool encrypted) = 0;
    virtual void WriteFile(const std::string& folderName, const std::string& fileName, const std::string& data,
                           bool encrypted) = 0;
    virtual bool SaveFileExists(const std::string& folderName, const std::string& fileName) = 0;
    // For messages: "AndroidSaveFileIO", "FallbackSaveFileIO", ...
    virtual const char* className() const = 0;
    // Where the store keeps `fileName`, for messages.
    virtual std::string describe(const std::string& fileName) const { return fileName; }
    // Keeps what the store holds for `fileName` beside it before it is overwritten;
    // where the copy went, or "" when there was nothing to keep or it failed.
    virtual std::string keepUnreadable(const std::string&) { return {}; }
    // Why the last WriteFile raised FileWriteCompelte(false); never the content.
    std::string lastWriteError;
};

}  // namespace OskUtils::Data::IO
