/*
 * Makes short-lived files in the persistent data folder and fills them from memory, from a stream
 * or from the read-only assets. Every such file shares one name prefix, which is how the clean-up
 * finds it again, so names are reused instead of piling up. GetTempFile only picks a name and
 * reserves nothing: two writers that ask before either has created its file get the same path.
 * Copying an asset happens on a thread, watched by a routine that polls once per frame.
 */
#include "framework/Data/IO/IOUtility.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <atomic>
#include <memory>
#include <stop_token>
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
// Doubles as the answer for a failed query, so that WriteToTempFile lets the write go ahead
// instead of refusing it for want of a number.
constexpr int64_t UNKNOWN_SPACE = std::numeric_limits<int64_t>::max();

// True when nothing is left at the path, so a file that was not there to begin with counts as
// removed.
bool removeFile(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
    return !ec && !fs::exists(path, ec);
}

// Empty when the copy is made; otherwise why not, with the paths. Copies block by block,
// so that a stop request ends it within one block; a stopped copy removes what it wrote.
std::string copyFile(const fs::path& from, const fs::path& to, std::stop_token stop) {
    std::error_code ec;
    if (!fs::is_regular_file(from, ec)) return "there is no file " + from.string();
    auto failure = [&](int error) { return "could not copy " + from.string() + " to " + to.string() + ": " + std::strerror(error); };
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return failure(errno);
    int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0) {
        int error = errno;
        ::close(in);
        return failure(error);
    }
    std::vector<char> block(IOUtility::COPY_BLOCK);
    int error = 0;
    while (!stop.stop_requested()) {
        ssize_t n = ::read(in, block.data(), block.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n < 0) error = errno;
            break;
        }
        for (ssize_t written = 0; written < n && !error;) {
            // An interrupted write gives -1 with EINTR: neither branch below acts and the same
            // bytes are tried again.
            ssize_t w = ::write(out, block.data() + written, size_t(n - written));
            if (w < 0 && errno != EINTR) error = errno;
            if (w > 0) written += w;
        }
        if (error) break;
    }
    ::close(in);
    if (::close(out) != 0 && !error) error = errno;
    // A stop request seen here wins even when the last block has just been written: the complete
    // file is removed as well.
    if (stop.stop_requested()) {
        removeFile(to);
        return "the copy to " + to.string() + " was stopped";
    }
    return error ? failure(error) : std::string();
}

double assetTimeoutSeconds = IOUtility::ASSET_TIMEOUT_SECONDS;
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
    // Leading dots are dropped, so ".mp4" and "mp4" both give osk_tmp.mp4. With no other character
    // find_first_not_of returns npos, and min turns that into the length, for an empty extension.
    std::string ext = extension.substr(std::min(extension.find_first_not_of('.'), extension.size()));
    std::string folder = GetTempFolder();
    std::string candidate = folder + TEMP_PREFIX + "." + ext;
    int failed = 0;
    std::error_code ec;
    // exists follows links and says no for a dangling one, so is_symlink is asked too; otherwise a
    // later write would go through the link.
    while (fs::exists(candidate, ec) || fs::is_symlink(candidate, ec)) {
        if (removeFile(candidate)) return candidate;
        engine::Console::logError("Could not delete old temp....");
        if (++failed >= MAX_TEMP_CANDIDATES) return std::nullopt;
        // The first failure gives osk_tmp0+, the second osk_tmp1+. The 50th failure returns above,
        // so the last name tried is osk_tmp48+.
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
    // A stream that cannot seek gives -1. Its length is then taken as passed in, and one of 0 or
    // less skips the space check below.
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
        // The last read usually comes up short and sets the stream's fail state, but gcount still
        // tells how many bytes it delivered; the loop ends after they are written.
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
    // Checked by division before multiplying, since the product could overflow. With 4096-byte
    // blocks and 1000 of them available the result is 4096000.
    if (available > UNKNOWN_SPACE / blockSize) return UNKNOWN_SPACE;
    return blockSize * available;
}

void IOUtility::setAssetTimeout(double seconds) { assetTimeoutSeconds = seconds; }

bool IOUtility::CleanTempFiles(bool canClean) {
    if (!canClean) return true;
    bool allDeleted = true;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(engine::Application::persistentDataPath(), ec)) {
        std::string name = entry.path().filename().string();
        // Needs a dot after the prefix: osk_tmp.mp4 and osk_tmp0+.mp4 match, osk_tmp alone does
        // not.
        bool matches = name.starts_with(TEMP_PREFIX) && name.find('.', std::strlen(TEMP_PREFIX)) != std::string::npos;
        std::error_code typeError;
        if (!matches || entry.is_directory(typeError)) continue;
        if (!removeFile(entry.path())) allDeleted = false;
    }
    return allDeleted;
}

// Parameters are taken by value because the routine outlives the call that started it. A run that
// reaches its end calls done once, if one was given; a routine stopped early does not call it.
engine::Routine IOUtility::GetRawFileFromStreamingAsset(std::string assetName,
                                                        std::function<void(StreamingAssetsLoadResult)> done) {
    StreamingAssetsLoadResult result;
    fs::path relative(assetName);
    std::optional<std::string> target;
    // Two dots in a row are refused anywhere, so a..b.mp4 fails as well as ../b.mp4.
    bool inside = !assetName.empty() && !relative.is_absolute() && assetName.find("..") == std::string::npos;
    if (inside) target = GetTempFile(relative.extension().string());
    if (!target) {
        result.Error = inside ? "no temporary file can be made in " + GetTempFolder() : "the asset name must stay inside the streaming assets";
        if (done) done(result);
        co_return;
    }
    // The copy runs on a thread of its own, so that a slow copy does not hold up the
    // frame; it reports through the shared state. The thread lives in this routine: a
    // copy past the time limit is stopped and waited for before its file is cleaned up,
    // and a routine that is stopped early stops and joins it, so that no copy can still
    // be writing a temporary file that the next film reuses.
    enum : int { RUNNING, COPIED, FAILED };
    auto state = std::make_shared<std::atomic<int>>(RUNNING);
    auto error = std::make_shared<std::string>();  // written before the state is set
    std::jthread copier([state, error, source = engine::Application::streamingAssetsPath() / relative,
                         to = fs::path(*target)](std::stop_token stop) {
        *error = copyFile(source, to, stop);
        *state = error->empty() ? COPIED : FAILED;
    });
    // Read once, so a later setAssetTimeout does not move the deadline of a copy already under
    // way.
    double limit = assetTimeoutSeconds;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
    while (*state == RUNNING && std::chrono::steady_clock::now() < deadline) co_await engine::nextFrame();
    // Decided once: a copy that finishes during the wait below still counts as late, and its file
    // is cleaned up.
    bool late = *state == RUNNING;
    if (late) {
        copier.request_stop();
        while (*state == RUNNING) co_await engine::nextFrame();
    }
    copier.join();
    if (!late && *state == COPIED) {
        engine::Console::log("Extracted " + assetName + " to " + *target);
        result.Success = true;
        result.FileName = *target;
    } else {
        std::ostringstream seconds;
        seconds << limit;
        result.Error = late ? "the copy to " + *target + " took longer than " + seconds.str() + " s" : *error;
        // Works on the prefix, not on this copy's path: files from earlier calls go as well.
        CleanTempFiles(true);
    }
    if (done) done(result);
}

}  // namespace OskUtils::Data::IO
