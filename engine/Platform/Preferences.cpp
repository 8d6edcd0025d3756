#include "engine/Platform/Preferences.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <mutex>
#include <optional>

#include "engine/Platform/Application.h"
#include "engine/Platform/Console.h"

namespace engine {

namespace {
enum class Kind { Int = 0, Float = 1, String = 2 };

std::recursive_mutex lock;
sqlite3* db = nullptr;

bool check(int rc, const char* what) {
    if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
    Console::logError(std::string("Preferences: ") + what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
    return false;
}

sqlite3* database() {
    if (!db) Preferences::open(Application::persistentDataPath() / "preferences.db");
    return db;
}

struct Statement {
    sqlite3_stmt* s = nullptr;
    Statement(const char* sql) {
        if (sqlite3* d = database()) check(sqlite3_prepare_v2(d, sql, -1, &s, nullptr), "prepare");
    }
    ~Statement() { sqlite3_finalize(s); }
};

void put(const std::string& key, Kind kind, const std::string& value) {
    std::lock_guard g(lock);
    Statement st("INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                 "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    if (!st.s) return;
    sqlite3_bind_text(st.s, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(st.s, 2, int(kind));
    sqlite3_bind_text(st.s, 3, value.c_str(), int(value.size()), SQLITE_TRANSIENT);
    check(sqlite3_step(st.s), "write");
}

std::optional<std::string> get(const std::string& key, Kind kind) {
    std::lock_guard g(lock);
    Statement st("SELECT value FROM prefs WHERE key = ?1 AND kind = ?2");
    if (!st.s) return std::nullopt;
    sqlite3_bind_text(st.s, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(st.s, 2, int(kind));
    if (sqlite3_step(st.s) != SQLITE_ROW) return std::nullopt;
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st.s, 0));
    return std::string(text ? text : "", size_t(sqlite3_column_bytes(st.s, 0)));
}
}  // namespace

void Preferences::open(const std::filesystem::path& file) {
    std::lock_guard g(lock);
    close();
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // Made here first so that it (and the journal files, which copy its mode) is private.
    if (int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600); fd >= 0) ::close(fd);
    if (!check(sqlite3_open(file.c_str(), &db), "open")) {
        sqlite3_close(db);
        db = nullptr;
        return;
    }
    sqlite3_busy_timeout(db, 2000);
    check(sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                           "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER, value TEXT)",
                       nullptr, nullptr, nullptr),
          "create");
}

void Preferences::close() {
    std::lock_guard g(lock);
    if (db) sqlite3_close(db);
    db = nullptr;
}

void Preferences::setInt(const std::string& k, int v) { put(k, Kind::Int, std::to_string(v)); }
void Preferences::setFloat(const std::string& k, float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", double(v));
    put(k, Kind::Float, buf);
}
void Preferences::setString(const std::string& k, const std::string& v) { put(k, Kind::String, v); }

int Preferences::getInt(const std::string& k, int d) {
    auto v = get(k, Kind::Int);
    return v ? std::atoi(v->c_str()) : d;
}
float Preferences::getFloat(const std::string& k, float d) {
    auto v = get(k, Kind::Float);
    return v ? std::strtof(v->c_str(), nullptr) : d;
}
std::string Preferences::getString(const std::string& k, const std::string& d) {
    auto v = get(k, Kind::String);
    return v ? *v : d;
}

bool Preferences::hasKey(const std::string& key) {
    std::lock_guard g(lock);
    Statement st("SELECT 1 FROM prefs WHERE key = ?1");
    if (!st.s) return false;
    sqlite3_bind_text(st.s, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
    return sqlite3_step(st.s) == SQLITE_ROW;
}

void Preferences::deleteKey(const std::string& key) {
    std::lock_guard g(lock);
    Statement st("DELETE FROM prefs WHERE key = ?1");
    if (!st.s) return;
    sqlite3_bind_text(st.s, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
    check(sqlite3_step(st.s), "delete");
}

void Preferences::deleteAll() {
    std::lock_guard g(lock);
    if (sqlite3* d = database()) check(sqlite3_exec(d, "DELETE FROM prefs", nullptr, nullptr, nullptr), "delete all");
}

}  // namespace engine
