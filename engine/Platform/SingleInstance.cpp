/*
 * Uses a file lock to decide whether this process is the first for its data folder, and a signal
 * to pass a raise request to the holder. acquire() reports the result in the returned object,
 * which keeps the descriptor, and so the lock, for as long as it lives. The signal handler only
 * sets an atomic flag, which the main thread collects with takeRaiseRequest().
 */
#include "engine/Platform/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <string>
#include <system_error>

#include "engine/Platform/Console.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
std::atomic<bool> raiseRequested{false};

void onRaiseSignal(int) { raiseRequested.store(true); }

pid_t readPid(int fd) {
    char buf[32] = {};
    // One byte is left unread so that the zeroed buffer stays terminated for strtol.
    ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
    if (n <= 0) return 0;
    long pid = std::strtol(buf, nullptr, 10);
    return pid > 0 ? pid_t(pid) : 0;
}

void writePid(int fd) {
    std::string text = std::to_string(getpid()) + "\n";
    // Emptied first, or the tail of a longer old id would stay behind the new one.
    if (ftruncate(fd, 0) != 0 || pwrite(fd, text.data(), text.size(), 0) != ssize_t(text.size()))
        Console::logWarning("Could not write the process id into the instance lock");
}
}  // namespace

std::unique_ptr<SingleInstance> SingleInstance::acquire(const fs::path& dataDir) {
    std::unique_ptr<SingleInstance> lock(new SingleInstance());
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    fs::path file = dataDir / "instance.lock";
    // The file is not truncated here, since it may hold the running copy's id. O_CLOEXEC keeps
    // programs started later from inheriting the descriptor and holding the lock after this
    // process ends.
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        Console::logWarning("No instance lock at " + file.string() + ": " + std::generic_category().message(errno));
        return lock;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        lock->outcome_ = Outcome::AlreadyRunning;
        lock->other_ = readPid(fd);
        close(fd);
        if (lock->other_ > 0) kill(lock->other_, SIGUSR1);
        return lock;
    }
    // Read before writePid() replaces it: an id still present means the earlier run never reached
    // its destructor.
    lock->other_ = readPid(fd);
    lock->outcome_ = lock->other_ > 0 ? Outcome::TookOverStale : Outcome::First;
    writePid(fd);
    lock->fd_ = fd;
    std::signal(SIGUSR1, onRaiseSignal);
    return lock;
}

SingleInstance::~SingleInstance() {
    // Without the lock, the file and the signal handler are not this object's to reset.
    if (fd_ < 0) return;
    // Emptied so that only a crash leaves a process id behind.
    if (ftruncate(fd_, 0) != 0) Console::logWarning("Could not empty the instance lock");
    // Closing releases the lock, so it comes after the emptying, which could otherwise wipe the
    // next holder's id.
    close(fd_);
    std::signal(SIGUSR1, SIG_DFL);
}

// Reads and clears in one step, so no request is lost between the two; several requests before a
// call count as one.
bool SingleInstance::takeRaiseRequest() { return raiseRequested.exchange(false); }

}  // namespace engine
