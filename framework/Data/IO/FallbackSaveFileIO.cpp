/*
 * Keeps a save file as one text entry in the engine's preferences, encrypted on request. A write
 * is read back before it counts, and its outcome goes out through the event rather than as an
 * exception, while a failed read throws.
 */
#include "framework/Data/IO/FallbackSaveFileIO.h"

#include "engine/Platform/Application.h"
#include "engine/Platform/Preferences.h"
#include "framework/Data/IO/IOException.h"
#include "framework/Data/IO/UnreadableCopies.h"

namespace OskUtils::Data::IO {

std::string FallbackSaveFileIO::ReadFile(const std::string&, const std::string& fileName, bool encrypted) {
    if (!engine::Preferences::hasKey(fileName)) throw IOException("Could not read SaveFile!");
    std::string stored = engine::Preferences::getString(fileName);
    if (!encrypted) return stored;
    // SaveFile::tryRead looks for exactly this text and replaces it with a clearer reason, so the
    // two must change together.
    return decodeStored(stored, "Could not parse data");
}

void FallbackSaveFileIO::WriteFile(const std::string&, const std::string& fileName, const std::string& data,
                                   bool encrypted) {
    try {
        std::string stored = encrypted ? crypto.Encrypt(data) : data;
        engine::Preferences::setString(fileName, stored);
        engine::Preferences::save();
        // The preferences report their own failures only on the console.
        if (engine::Preferences::getString(fileName) != stored) throw IOException("The preferences did not keep " + fileName);
    } catch (const std::exception& e) {
        // Set before the event, because SaveFile's handler reads it while the event is being
        // raised.
        lastWriteError = e.what();
        FileWriteCompelte.invoke(false);
        return;
    }
    // Raised outside the try, so that an exception from a handler cannot be caught above and raise
    // the event a second time with false.
    FileWriteCompelte.invoke(true);
}

std::string FallbackSaveFileIO::describe(const std::string& fileName) const {
    return "preferences entry '" + fileName + "' in " + (engine::Application::persistentDataPath() / "preferences.db").string();
}

std::string FallbackSaveFileIO::keepUnreadable(const std::string& fileName) {
    if (!engine::Preferences::hasKey(fileName)) return {};
    auto copy = UnreadableCopies::keep(engine::Application::persistentDataPath() / (fileName + ".preferences"),
                                       engine::Preferences::getString(fileName));
    return copy ? copy->string() : std::string();
}

bool FallbackSaveFileIO::SaveFileExists(const std::string&, const std::string& fileName) {
    return engine::Preferences::hasKey(fileName);
}

}  // namespace OskUtils::Data::IO
