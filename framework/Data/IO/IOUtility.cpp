#include "framework/Data/IO/IOUtility.h"

#include <sys/statvfs.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <atomic>
#include <memory>
#include <thread>
#include <limits>
#include <sstream>

#include "engine/Core/Time.h"
#include "engine/Platform/Application.h"
#include "engine/Platform/Console.h"
#include "framework/Common/Exceptions.h"
#include "framework/Data/IO/IOException.h"

namespace OskUtils::Data::IO {

namespace fs = std::filesystem;

namespace {
constexpr int64_t UNKNOWN_SPACE = std::numeric_limits<int64_t>::max();

bool removeFile(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
    return !ec && !fs::exists(path, ec);
}

// Empty when the copy is made; otherwise why not, with the paths.
std::string copyFile(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (!fs::is_regular_file(from, ec)) return "there is no file " + from.string();
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) return "could not copy " + from.string() + " to " + to.string() + ": " + ec.message();
    return {};
}
}  // namespace

std::string IOUtility::GetTempFolder() {
    fs::path folder = engine::Application::persistentDataPath();
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::string text = folder.string();
    if (text.empty() || text.back() != '/') text += '/';
    return text;
}

std::optional<std::string> IOUtility::GetTempFile(const std::string& extension) {
    std::string ext = extension.substr(std::min(extension.find_first_not_of('.'), extension.size()));
    std::string folder = GetTempFolder();
    std::string candidate = folder + TEMP_PREFIX + "." + ext;
    int failed = 0;
    std::error_code ec;
    while (fs::exists(candidate, ec) || fs::is_symlink(candidate, ec)) {
        if (removeFile(candidate)) return candidate;
        engine::Console::logError("Could not delete old temp....");
        if (++failed >= MAX_TEMP_CANDIDATES) return std::nullopt;
        candidate = folder + TEMP_PREFIX + std::to_string(failed - 1) + "+." + ext;
    }
    return candidate;
}

std::string IOUtility::WriteToTempFile(const std::vector<uint8_t>& data, const std::string& extension) {
    std::istringstream source(std::string(data.begin(), data.end()), std::ios::binary);
    return WriteToTempFile(&source, int64_t(data.size()), extension);
}

std::string IOUtility::WriteToTempFile(std::istream* source, int64_t sourceLength, const std::string& extension) {
    if (!source) throw Common::ArgumentNullException("source");
    std::streampos at = source->tellg();
    bool seekable = at != std::streampos(-1);
    if (seekable) {
        if (sourceLength <= 0) {
            source->seekg(0, std::ios::end);
            sourceLength = int64_t(source->tellg() - at);
        }
        source->seekg(0, std::ios::beg);
    }
    std::string folder = GetTempFolder();
    int64_t space = GetAvailableSpace(folder);
    if (space != UNKNOWN_SPACE && sourceLength > 0 && space < sourceLength) throw IOException("Not enough space on device!");
    std::optional<std::string> path = GetTempFile(extension);
    if (!path) throw IOException("Could not delete old temp file or use new one withing reason!");

    std::ofstream out(*path, std::ios::binary | std::ios::trunc);
    if (!out) throw IOException("Could not create " + *path);
    std::vector<char> block(COPY_BLOCK);
    while (*source) {
        source->read(block.data(), std::streamsize(block.size()));
        std::streamsize n = source->gcount();
        if (n > 0) out.write(block.data(), n);
    }
    out.flush();
    if (!out) throw IOException("Could not write " + *path);
    return *path;
}

int64_t IOUtility::GetAvailableSpace(const std::string& path) {
    std::string target = path.empty() ? engine::Application::persistentDataPath().string() : path;
    struct statvfs stats {};
    if (::statvfs(target.c_str(), &stats) != 0) {
        engine::Console::logError(std::string("StatFs failed: ") + std::strerror(errno));
        return UNKNOWN_SPACE;
    }
    auto blockSize = int64_t(stats.f_frsize ? stats.f_frsize : stats.f_bsize);
    auto available = int64_t(stats.f_bavail);
    auto blocks = int64_t(stats.f_blocks);
    if (blockSize <= 0 || blocks <= 0 || available < 0) return UNKNOWN_SPACE;
    if (available > UNKNOWN_SPACE / blockSize) return UNKNOWN_SPACE;
    return blockSize * available;
}

bool IOUtility::CleanTempFiles(bool canClean) {
    if (!canClean) return true;
    bool allDeleted = true;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(engine::Application::persistentDataPath(), ec)) {
        std::string name = entry.path().filename().string();
        bool matches = name.starts_with(TEMP_PREFIX) && name.find('.', std::strlen(TEMP_PREFIX)) != std::string::npos;
        std::error_code typeError;
        if (!matches || entry.is_directory(typeError)) continue;
        if (!removeFile(entry.path())) allDeleted = false;
    }
    return allDeleted;
}

engine::Routine IOUtility::GetRawFileFromStreamingAsset(std::string assetName,
                                                        std::function<void(StreamingAssetsLoadResult)> done) {
    StreamingAssetsLoadResult result;
    fs::path relative(assetName);
    std::optional<std::string> target;
    bool inside = !assetName.empty() && !relative.is_absolute() && assetName.find("..") == std::string::npos;
    if (inside) target = GetTempFile(relative.extension().string());
    if (!target) {
        result.Error = inside ? "no temporary file can be made in " + GetTempFolder() : "the asset name must stay inside the streaming assets";
        if (done) done(result);
        co_return;
    }
    // The copy runs on a thread of its own, so that a copy that outlives the time limit
    // does not hold up the frame; it reports through the shared state.
    enum : int { RUNNING, COPIED, FAILED };
    auto state = std::make_shared<std::atomic<int>>(RUNNING);
    auto error = std::make_shared<std::string>();  // written before the state is set
    std::thread([state, error, source = engine::Application::streamingAssetsPath() / relative, to = fs::path(*target)] {
        *error = copyFile(source, to);
        *state = error->empty() ? COPIED : FAILED;
    }).detach();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(ASSET_TIMEOUT_SECONDS);
    while (*state == RUNNING && std::chrono::steady_clock::now() < deadline) co_await engine::nextFrame();
    if (*state == COPIED) {
        engine::Console::log("Extracted " + assetName + " to " + *target);
        result.Success = true;
        result.FileName = *target;
    } else {
        result.Error = *state == RUNNING ? "the copy to " + *target + " took longer than " +
                                               std::to_string(int(ASSET_TIMEOUT_SECONDS)) + " s"
                                         : *error;
        CleanTempFiles(true);
    }
    if (done) done(result);
}

}  // namespace OskUtils::Data::IO
