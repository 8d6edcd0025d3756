/*
 * Gives a test its own directory under the system temp path, lists the file names in it and reads
 * a file back as one string. The directory lives exactly as long as the object, so everything that
 * writes there should be finished before it goes out of scope.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace LoggingTest {

// A fresh folder for log files, removed with everything in it at the end of the test.
class LogFolder {
public:
    LogFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "osk-logs-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs this writable copy of the pattern.
        char* made = mkdtemp(tmpl.data());
        path = made ? std::filesystem::path(made) : std::filesystem::temp_directory_path() / "osk-logs";
    }
    ~LogFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    // A copy would share the path, and the first of the two to die would delete the directory
    // under the other.
    LogFolder(const LogFolder&) = delete;
    LogFolder& operator=(const LogFolder&) = delete;

    std::vector<std::string> fileNames() const {
        std::vector<std::string> names;
        for (auto& entry : std::filesystem::directory_iterator(path)) names.push_back(entry.path().filename().string());
        // Directory iteration has no defined order; sorting makes the list comparable.
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::string read(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path path;
};

}  // namespace LoggingTest
