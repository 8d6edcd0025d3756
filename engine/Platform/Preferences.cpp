/*
 * Keeps typed key-value settings in an SQLite table, opened on first use, and goes on working
 * while another program locks it. A change is tried directly; when the database is busy it goes
 * into a map in memory, and a background thread retries the whole map in one transaction. Reads
 * ask that map before the database, so a kept change is visible at once. One mutex guards the
 * connection, the map and the flags. Only close() makes a last, longer attempt to write what is
 * kept.
 */
#include "engine/Platform/Preferences.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "engine/Platform/Application.h"
#include "engine/Platform/Console.h"

namespace engine {

namespace {
// The numbers are stored in the table's kind column, so changing them would hide settings already
// saved.
enum class Kind { Int = 0, Float = 1, String = 2 };

struct Stored {
    Kind kind;
    std::string value;
};

// Recursive because database() may call Preferences::open while its caller holds the lock, and
// open takes it again.
std::recursive_mutex lock;
sqlite3* db = nullptr;
std::filesystem::path dbFile;
bool setUp = false;

// Changes that met a database locked by another program, in memory until it is free:
// key → value, or nullopt for a deletion. `clearFirst`: everything was deleted before them.
std::map<std::string, std::optional<Stored>> pending;
// Counts as a pending change by itself, even with an empty map.
bool clearFirst = false;
bool lockReported = false;

// Retries the kept changes on a thread of its own, never waiting for the lock.
struct Flusher {
    std::thread thread;
    std::condition_variable_any wake;
    bool stop = false;
    bool running = false;
    // A std::thread destroyed while joinable ends the program. This object is declared after the
    // lock and the map, so it is destroyed, and its thread joined, before them. Nothing is written
    // here.
    ~Flusher() { halt(); }
    // Called with the lock held.
    void start() {
        if (running) return;
        // Assigning over a joinable thread would terminate the program. The old one cleared
        // `running` as its last act under the lock, so this join is short.
        if (thread.joinable()) thread.join();  // it has left its loop
        running = true;
        thread = std::thread(loop);
    }
    static void loop();
    void halt() {
        // This local hides the member flag of the same name. The thread is moved out under the
        // lock but joined after its release, since the loop needs the lock to wake and leave.
        std::thread running;
        {
            std::lock_guard g(lock);
            stop = true;
            wake.notify_all();
            running = std::move(thread);
        }
        if (running.joinable()) running.join();
        std::lock_guard g(lock);
        // Lets start() work again after a reopening.
        stop = false;
    }
} flusher;

// The low byte holds the primary code, so extended codes match too: 517 (SQLITE_BUSY_SNAPSHOT) &
// 0xff is 5, SQLITE_BUSY.
bool isBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

bool check(int rc, const char* what) {
    if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
    Console::logError(std::string("Preferences: ") + what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
    return false;
}

bool anythingPending() { return clearFirst || !pending.empty(); }

// Once per episode, however many settings operations meet the lock.
void reportLocked() {
    if (lockReported) return;
    lockReported = true;
    Console::logWarning("Preferences: " + dbFile.string() +
                        " is locked by another program; changes are kept in memory and written once it is free");
}

// The main thread waits a moment for a lock that is about to go, never for seconds.
void waitForLock(int milliseconds) {
    if (db) sqlite3_busy_timeout(db, milliseconds);
}

// When busy, setUp stays false and the next statement, clearing or flush tries again. Other
// failures are logged here.
int runSetUp() {
    int rc = sqlite3_exec(db,
                          "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                          "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER, value TEXT)",
                          nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) setUp = true;
    else if (!isBusy(rc)) check(rc, "create");
    return rc;
}

sqlite3* database() {
    if (!db) Preferences::open(Application::persistentDataPath() / "preferences.db");
    return db;
}

// A prepared statement that opens and sets up the database when needed. After any failure s is
// null and rc tells why, so callers test s before they bind.
struct Statement {
    sqlite3_stmt* s = nullptr;
    int rc = SQLITE_OK;
    explicit Statement(const char* sql) {
        sqlite3* d = database();
        if (!d) {
            rc = SQLITE_CANTOPEN;
            return;
        }
        // Without the set-up the table may not exist yet, so a busy database ends the attempt
        // before preparing.
        if (!setUp && isBusy(rc = runSetUp())) return;
        rc = sqlite3_prepare_v2(d, sql, -1, &s, nullptr);
        if (!isBusy(rc)) check(rc, "prepare");
    }
    ~Statement() { sqlite3_finalize(s); }
    bool busy() const { return isBusy(rc); }
    void bindKey(const std::string& key) { sqlite3_bind_text(s, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT); }
    int step() { return rc = sqlite3_step(s); }
};

// One change straight to the database: SQLITE_DONE, a busy code or another failure.
int write(const std::string& key, const std::optional<Stored>& value) {
    Statement st(value ? "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"
                       : "DELETE FROM prefs WHERE key = ?1");
    if (!st.s) return st.rc == SQLITE_OK ? SQLITE_ERROR : st.rc;
    st.bindKey(key);
    if (value) {
        sqlite3_bind_int(st.s, 2, int(value->kind));
        sqlite3_bind_text(st.s, 3, value->value.c_str(), int(value->value.size()), SQLITE_TRANSIENT);
    }
    return st.step();
}

// Success is SQLITE_OK here, where write() gives SQLITE_DONE.
int clearAll() {
    if (!database()) return SQLITE_CANTOPEN;
    if (!setUp && isBusy(runSetUp())) return SQLITE_BUSY;
    return sqlite3_exec(db, "DELETE FROM prefs", nullptr, nullptr, nullptr);
}

// Writes the kept changes in one transaction; true when none is left.
bool flushPending() {
    if (!anythingPending()) return true;
    if (!db) return false;
    // The caller holds the mutex, so waiting here would also stall each thread that wants a
    // setting.
    waitForLock(0);
    if (!setUp && isBusy(runSetUp())) return false;
    // IMMEDIATE takes the write lock at once, so a locked database normally shows before any
    // change is made.
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // The deletion goes first because the map holds only changes made after it.
    if (rc == SQLITE_OK && clearFirst) rc = sqlite3_exec(db, "DELETE FROM prefs", nullptr, nullptr, nullptr);
    for (auto it = pending.begin(); rc == SQLITE_OK && it != pending.end(); ++it)
        if (int done = write(it->first, it->second); done != SQLITE_DONE) rc = done;
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    // Autocommit is off while a transaction is open. After the rollback the map is still whole,
    // and the next try writes all of it again.
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    // Only a busy database keeps the changes for another try. Any other failure is logged below
    // and the changes are dropped, which ends the retries.
    if (isBusy(rc)) return false;
    size_t count = pending.size() + (clearFirst ? 1 : 0);
    if (check(rc, "write the kept changes"))
        Console::log("Preferences: " + dbFile.string() + " is free again; " + std::to_string(count) +
                     " kept change(s) written");
    pending.clear();
    clearFirst = false;
    lockReported = false;
    return true;
}

void Flusher::loop() {
    std::unique_lock g(lock);
    while (!flusher.stop) {
        // Waiting releases the lock, so settings can be read and changed between tries.
        flusher.wake.wait_for(g, std::chrono::milliseconds(Preferences::RETRY_INTERVAL_MS));
        if (flusher.stop || flushPending()) break;
    }
    flusher.running = false;
}

void keep(const std::string& key, std::optional<Stored> value) {
    // One entry per key: a later change replaces the earlier one.
    pending[key] = std::move(value);
    reportLocked();
    flusher.start();
}

void change(const std::string& key, std::optional<Stored> value) {
    std::lock_guard g(lock);
    // Writing directly here would let an older value win: with 3 kept and 5 written past it, the
    // next flush would put 3 back.
    if (anythingPending()) return keep(key, std::move(value));  // behind the kept ones, in order
    waitForLock(Preferences::LOCK_WAIT_MS);
    int rc = write(key, value);
    if (isBusy(rc)) return keep(key, std::move(value));
    // A failed opening has already been logged by open().
    if (rc != SQLITE_CANTOPEN) check(rc, value ? "write" : "delete");
}

// What the kept changes say about `key`: nothing (ask the database), or the answer.
std::optional<std::optional<Stored>> keptValue(const std::string& key) {
    if (auto it = pending.find(key); it != pending.end()) return it->second;
    // The outer optional is set and the inner one empty: the key is known to be deleted, so the
    // database must not be asked.
    if (clearFirst) return std::optional<Stored>();
    return std::nullopt;
}

std::optional<std::string> get(const std::string& key, Kind kind) {
    std::lock_guard g(lock);
    if (auto kept = keptValue(key)) {
        // A kept value of another kind counts as absent, like the kind condition in the query
        // below.
        if (*kept && (*kept)->kind == kind) return (*kept)->value;
        return std::nullopt;
    }
    // With changes kept the database was locked moments ago, so reads don't wait for it.
    waitForLock(anythingPending() ? 0 : Preferences::LOCK_WAIT_MS);
    Statement st("SELECT value FROM prefs WHERE key = ?1 AND kind = ?2");
    if (st.busy()) reportLocked();
    if (!st.s) return std::nullopt;
    st.bindKey(key);
    sqlite3_bind_int(st.s, 2, int(kind));
    int rc = st.step();
    if (isBusy(rc)) reportLocked();
    if (rc != SQLITE_ROW) return std::nullopt;
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st.s, 0));
    // The explicit length keeps zero bytes inside a string, and the copy is made before the
    // statement is finalized.
    return std::string(text ? text : "", size_t(sqlite3_column_bytes(st.s, 0)));
}
}  // namespace

void Preferences::open(const std::filesystem::path& file) {
    // Kept changes belong to the old file, so they get their last try before dbFile and db change.
    close();
    std::lock_guard g(lock);
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // Made here first so that it (and the journal files, which copy its mode) is private.
    if (int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600); fd >= 0) ::close(fd);
    dbFile = file;
    // SQLite usually hands back a connection even on failure; it supplies the error text and must
    // still be closed.
    if (!check(sqlite3_open(file.c_str(), &db), "open")) {
        sqlite3_close(db);
        db = nullptr;
        return;
    }
    waitForLock(LOCK_WAIT_MS);
    if (isBusy(runSetUp())) reportLocked();
}

void Preferences::close() {
    // Stopped before the lock is taken, because the thread needs it to finish.
    flusher.halt();
    std::lock_guard g(lock);
    if (db && anythingPending()) {
        // The last chance for the kept changes; the process is ending, not a frame.
        size_t count = pending.size();
        for (int tries = CLOSE_WAIT_MS / 100; tries > 0 && !flushPending(); --tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (anythingPending())
            Console::logError("Preferences: " + std::to_string(count) + " kept change(s) could not be written to " +
                              dbFile.string() + ": it is still locked by another program");
    }
    pending.clear();
    clearFirst = false;
    lockReported = false;
    // The next file needs its own table and journal mode.
    setUp = false;
    if (db) sqlite3_close(db);
    db = nullptr;
}

void Preferences::setInt(const std::string& k, int v) { change(k, Stored{Kind::Int, std::to_string(v)}); }
void Preferences::setFloat(const std::string& k, float v) {
    char buf[32];
    // Nine significant digits bring back the same float: 0.1f is stored as "0.100000001".
    std::snprintf(buf, sizeof buf, "%.9g", double(v));
    change(k, Stored{Kind::Float, buf});
}
void Preferences::setString(const std::string& k, const std::string& v) { change(k, Stored{Kind::String, v}); }

int Preferences::getInt(const std::string& k, int d) {
    auto v = get(k, Kind::Int);
    if (!v) return d;
    int n = 0;
    const char* end = v->data() + v->size();
    auto [at, ec] = std::from_chars(v->data(), end, n);
    // The whole text must be the number: "12a" stops early, and a value too large for int sets ec.
    if (ec == std::errc() && at == end) return n;
    // Only another program or a damaged file writes such a value.
    Console::logWarning("Preferences: " + dbFile.string() + ": the value of '" + k + "' is not a whole number (\"" + *v +
                        "\"); using " + std::to_string(d));
    return d;
}
float Preferences::getFloat(const std::string& k, float d) {
    auto v = get(k, Kind::Float);
    return v ? std::strtof(v->c_str(), nullptr) : d;
}
std::string Preferences::getString(const std::string& k, const std::string& d) {
    auto v = get(k, Kind::String);
    return v ? *v : d;
}

// Looks at no kind, so it can be true for a key whose getInt gives the default.
bool Preferences::hasKey(const std::string& key) {
    std::lock_guard g(lock);
    if (auto kept = keptValue(key)) return kept->has_value();
    waitForLock(anythingPending() ? 0 : LOCK_WAIT_MS);
    Statement st("SELECT 1 FROM prefs WHERE key = ?1");
    if (st.busy()) reportLocked();
    if (!st.s) return false;
    st.bindKey(key);
    int rc = st.step();
    if (isBusy(rc)) reportLocked();
    return rc == SQLITE_ROW;
}

void Preferences::deleteKey(const std::string& key) { change(key, std::nullopt); }

void Preferences::deleteAll() {
    std::lock_guard g(lock);
    if (!anythingPending()) {
        waitForLock(LOCK_WAIT_MS);
        int rc = clearAll();
        if (!isBusy(rc)) {
            if (rc != SQLITE_CANTOPEN) check(rc, "delete all");
            return;
        }
    }
    // Changes kept before the deletion are void; later ones gather in the emptied map and are
    // written after it.
    pending.clear();
    clearFirst = true;
    reportLocked();
    flusher.start();
}

}  // namespace engine
