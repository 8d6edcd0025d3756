#pragma once
#include <sqlite3.h>

#include <filesystem>
#include <string>

// Another program's connection to an SQLite file that holds it locked while it lives:
// writes only (a write transaction), or reads too (exclusive locking mode).
class DatabaseLock {
public:
    enum class Mode { Writes, ReadsAndWrites };

    DatabaseLock(const std::filesystem::path& file, Mode mode) {
        sqlite3_open(file.c_str(), &db_);
        if (mode == Mode::ReadsAndWrites) exec("PRAGMA locking_mode=EXCLUSIVE");
        ok_ = exec("BEGIN EXCLUSIVE") && exec("CREATE TABLE IF NOT EXISTS held_by_another(x)");
    }
    ~DatabaseLock() { release(); }
    DatabaseLock(const DatabaseLock&) = delete;
    DatabaseLock& operator=(const DatabaseLock&) = delete;

    bool holds() const { return ok_ && db_; }
    void release() {
        if (!db_) return;
        exec("ROLLBACK");
        sqlite3_close(db_);
        db_ = nullptr;
    }

    // What a connection of its own reads for `key` right now ("" when absent or locked).
    static std::string read(const std::filesystem::path& file, const std::string& key) {
        sqlite3* db = nullptr;
        std::string value;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return value;
    }

private:
    bool exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    sqlite3* db_ = nullptr;
    bool ok_ = false;
};
