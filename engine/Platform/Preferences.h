#pragma once
#include <filesystem>
#include <string>

namespace engine {

// Persistent key-value preferences in an SQLite file of the data folder. Every write is
// committed before the call returns, so a value survives the process being killed.
class Preferences {
public:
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
    static void close();
};

}  // namespace engine
