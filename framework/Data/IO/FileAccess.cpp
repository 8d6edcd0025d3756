/*
 * Reads whole files and replaces them without a moment in which the target is half written. A
 * write goes through a fixed sequence: temporary file, data sync, close, rename, folder sync. A
 * failure up to the rename throws and leaves the old file untouched.
 */
#include "framework/Data/IO/FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "framework/Data/IO/IOException.h"

namespace OskUtils::Data::IO {

namespace {
// Takes the error as a value, because a close or unlink on the way here may change errno.
[[noreturn]] void fail(const std::filesystem::path& path, const char* what, int error) {
    throw IOException("Could not " + std::string(what) + " " + path.string() + ": " + std::strerror(error));
}

// A failed write leaves no temporary file behind.
[[noreturn]] void abandon(int fd, const std::filesystem::path& temporary, const char* what, int error) {
    if (fd >= 0) ::close(fd);
    ::unlink(temporary.c_str());
    fail(temporary, what, error);
}

void writeAll(int fd, const std::string& text, const std::filesystem::path& path) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) abandon(fd, path, "write", errno);
        // A write may take fewer bytes than asked; the loop goes on from there.
        done += size_t(n);
    }
}

void syncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;  // the rename is done; only its durability is at stake
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

std::optional<std::string> FileAccess::readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return text;
}

void FileAccess::writeAtomically(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    // Save files are the child's: readable by this account only.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) fail(temporary, "create", errno);
    ::fchmod(fd, 0600);  // a temporary file left by an older run keeps its mode otherwise
    writeAll(fd, text, temporary);
    if (::fsync(fd) != 0) abandon(fd, temporary, "sync", errno);
    // Passes -1 because the descriptor must not be closed again after a failed close: on Linux it
    // is already released and its number may be in use elsewhere.
    if (::close(fd) != 0) abandon(-1, temporary, "close", errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        int error = errno;
        ::unlink(temporary.c_str());
        fail(path, "replace", error);
    }
    // The rename is a change to the folder itself, so it is sure to survive a power cut only once
    // the folder is synced too.
    syncFolder(path.parent_path());
}

}  // namespace OskUtils::Data::IO
