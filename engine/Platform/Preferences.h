#pragma once
#include <filesystem>
#include <string>

namespace engine {

// Persistent key-value preferences in an SQLite file of the data folder. Every write is
// committed before the call returns, so a value survives the process being killed, unless
// another program holds the database locked: then the call waits at most LOCK_WAIT_MS,
// keeps the change in memory (reads see it), and a thread of its own writes the kept
// changes, in order, every RETRY_INTERVAL_MS once the lock is gone; close() gives them a
// last CLOSE_WAIT_MS. The log says it once per locked spell, not per operation.
class Preferences {
public:
    static constexpr int LOCK_WAIT_MS = 50;
    static constexpr int RETRY_INTERVAL_MS = 250;
    static constexpr int CLOSE_WAIT_MS = 2000;

    static void setInt(const std::string& key, int value);
    static int getInt(const std::string& key, int defaultValue = 0);
    static void setFloat(const std::string& key, float value);
    static float getFloat(const std::string& key, float defaultValue = 0);
    static void setString(const std::string& key, const std::string& value);
    static std::string getString(const std::string& key, const std::string& defaultValue = "");
    static bool hasKey(const std::string& key);
    static void deleteKey(const std::string& key);
    static void deleteAll();
    static void save() {}  // nothing to do: writes are already durable

    // The database file; defaults to preferences.db in the persistent data folder.
    static void open(const std::filesystem::path& file);
    // Writes what is kept in memory (waiting up to CLOSE_WAIT_MS for a lock) and closes.
    static void close();
};

}  // namespace engine
