/*
 * Keeps each save as one file, encrypted on request. Reading reports failure by an exception,
 * while a failed file write is reported through FileWriteCompelte, so callers have to handle both
 * ways.
 */
#include "framework/Data/IO/AndroidSaveFileIO.h"

#include "engine/Platform/Application.h"
#include "framework/Data/IO/FileAccess.h"
#include "framework/Data/IO/IOException.h"
#include "framework/Data/IO/UnreadableCopies.h"

namespace OskUtils::Data::IO {

std::filesystem::path AndroidSaveFileIO::pathOf(const std::string& fileName) {
    return engine::Application::persistentDataPath() / (fileName + ".sav");
}

std::string AndroidSaveFileIO::ReadFile(const std::string&, const std::string& fileName, bool encrypted) {
    std::filesystem::path path = pathOf(fileName);
    std::optional<std::string> stored = FileAccess::readAll(path);
    if (!stored) throw IOException("Could not read " + path.string());
    // Plain files are returned as they are; only decrypted ones are checked to be JSON.
    if (!encrypted) return *stored;
    return decodeStored(*stored, "Could not parse data");
}

void AndroidSaveFileIO::WriteFile(const std::string&, const std::string& fileName, const std::string& data,
                                  bool encrypted) {
    std::string stored = encrypted ? crypto.Encrypt(data) : data;
    try {
        FileAccess::writeAtomically(pathOf(fileName), stored);
    } catch (const std::exception& e) {
        // Set before the event is raised, so a handler can already read the reason.
        lastWriteError = e.what();
        FileWriteCompelte.invoke(false);
        return;
    }
    // Raised outside the try block, so an exception from a handler is not mistaken for a failed
    // write.
    FileWriteCompelte.invoke(true);
}

// Hands on the bytes as stored, without decrypting them. The result is empty when the file cannot
// be read or no copy was kept.
std::string AndroidSaveFileIO::keepUnreadable(const std::string& fileName) {
    std::optional<std::string> stored = FileAccess::readAll(pathOf(fileName));
    if (!stored) return {};
    auto copy = UnreadableCopies::keep(pathOf(fileName), *stored);
    return copy ? copy->string() : std::string();
}

bool AndroidSaveFileIO::SaveFileExists(const std::string&, const std::string& fileName) {
    std::error_code ec;
    return std::filesystem::exists(pathOf(fileName), ec);
}

}  // namespace OskUtils::Data::IO
