// Fuzzes stored preference values: the input as the value of the entries a preferences
// file holds (put there by another writer, as a damaged or older file would have it, with
// the storage class the first byte picks), read back through the preferences' getters
// and through the preferences store of the save files. Only what the save file catches
// around a store's read is caught.
#include <sqlite3.h>

#include <cstdint>

#include "engine/Platform/Preferences.h"
#include "framework/Data/IO/FallbackSaveFileIO.h"
#include "framework/Data/IO/SaveFileText.h"
#include "tests/fuzz/FuzzContent.h"

namespace {
const char* keys[] = {"Int", "Float", "String", "settings"};

sqlite3* writer() {
    static sqlite3* db = [] {
        std::filesystem::path file = fuzz::FuzzContent::get().root() / "data" / "preferences.db";
        engine::Preferences::open(file);  // makes the table
        sqlite3* d = nullptr;
        sqlite3_open(file.c_str(), &d);
        sqlite3_exec(d, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
        return d;
    }();
    return db;
}

void store(uint8_t storage, const uint8_t* value, size_t size) {
    sqlite3* db = writer();
    sqlite3_exec(db, "DELETE FROM prefs", nullptr, nullptr, nullptr);
    for (int kind = 0; kind < 4; ++kind) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, keys[kind], -1, SQLITE_STATIC);
        sqlite3_bind_int(st, 2, kind == 3 ? 2 : kind);
        const char* text = reinterpret_cast<const char*>(value);
        switch (storage % 5) {
            case 0: sqlite3_bind_text(st, 3, text, int(size), SQLITE_STATIC); break;
            case 1: sqlite3_bind_blob(st, 3, value, int(size), SQLITE_STATIC); break;
            case 2: sqlite3_bind_int64(st, 3, int64_t(std::strtoll(std::string(text, size).c_str(), nullptr, 10))); break;
            case 3: sqlite3_bind_double(st, 3, std::strtod(std::string(text, size).c_str(), nullptr)); break;
            default: sqlite3_bind_null(st, 3); break;
        }
        sqlite3_step(st);
        sqlite3_finalize(st);
    }
}

OskUtils::Data::IO::FallbackSaveFileIO& saveStore() {
    static auto* io = [] {
        setenv("OSK_SAVE_FILE_KEY", "fUzZk3y8", 1);  // a key of the fuzzer's own
        return new OskUtils::Data::IO::FallbackSaveFileIO();
    }();
    return *io;
}

void readSaveFile(bool encrypted) {
    auto& io = saveStore();
    if (!io.SaveFileExists("OSK", "settings")) return;
    try {
        (void)OskUtils::Data::IO::SaveFileText::read(io.ReadFile("OSK", "settings", encrypted));
    } catch (const std::exception&) {
        // the save file reports the store as unreadable
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    store(data[0], data + 1, size - 1);
    (void)engine::Preferences::getInt("Int", 7);
    (void)engine::Preferences::getFloat("Float", 0.5f);
    (void)engine::Preferences::getString("String", "none");
    (void)engine::Preferences::hasKey("String");
    readSaveFile(false);
    readSaveFile(true);
    return 0;
}
