/*
 * Writes a file in place with raw POSIX calls and leaves the check of the result to the caller,
 * which can read the file back whole.
 */
#include "framework/Data/IO/DiskFileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "framework/Data/IO/FileAccess.h"

namespace OskUtils::Data::IO {

bool DiskFileStore::write(const std::string& path, const std::string& contents) {
    // What this store writes is the child's: readable by this account only.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < contents.size()) {
        ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    bool closed = ::close(fd) == 0;
    // Success needs both: every byte accepted and a close without error, since some file systems
    // report a write error only at close.
    return done == contents.size() && closed;
}

std::optional<std::string> DiskFileStore::read(const std::string& path) { return FileAccess::readAll(path); }

}  // namespace OskUtils::Data::IO
