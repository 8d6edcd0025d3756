// A content folder of the fuzzer's own in the temporary folder: each input is written
// into it as the file a real reader opens, and the readers' caches are dropped, so the
// harnesses go through the same file reads, parses and caches the application does.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Platform/Application.h"
#include "engine/Platform/Console.h"
#include "engine/Resources/Resources.h"

namespace fuzz {

class FuzzContent {
public:
    static FuzzContent& get() {
        static FuzzContent* content = new FuzzContent();  // lives for the process
        return *content;
    }

    const std::filesystem::path& root() const { return root_; }

    // Writes the input as `relative` (under the content root) and drops every cached read.
    std::filesystem::path write(const std::string& relative, const uint8_t* data, size_t size) {
        std::filesystem::path file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
        out.close();
        engine::Resources::unloadAll();
        return file;
    }

private:
    FuzzContent() {
        // In memory when there is a memory file system: the log and the preferences sync
        // every write, which on a disk would be most of the time of an input.
        std::error_code ec;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / ("osk-fuzz-" + std::to_string(getpid()) + "-XXXXXX")).string();
        root_ = mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : base;
        std::atexit([] {
            std::error_code ignored;
            if (get().root_.filename().string().rfind("osk-fuzz-", 0) == 0) std::filesystem::remove_all(get().root_, ignored);
        });
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("ALSOFT_DRIVERS", "null", 1);
        engine::Console::setQuiet(true);
        engine::Application::setHeadless(true);
        engine::Application::setPersistentDataPath(root_ / "data");
        engine::Resources::setContentRoot(root_);
    }

    std::filesystem::path root_;
};

inline std::string text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

}  // namespace fuzz
