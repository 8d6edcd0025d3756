#pragma once
#include <sys/types.h>

#include <filesystem>
#include <memory>

namespace engine {

// One running copy per data folder. The first start holds an advisory lock on
// "instance.lock" in the folder (with its process id written in it); a second start finds
// the lock held, asks the holder to bring its window forward (SIGUSR1) and ends. The
// kernel lets go of the lock when its holder ends, even by a crash, so a lock left behind
// is simply taken over by the next start.
class SingleInstance {
public:
    enum class Outcome { First, TookOverStale, AlreadyRunning, Unavailable };

    // Tries to become the one running copy for `dataDir`.
    static std::unique_ptr<SingleInstance> acquire(const std::filesystem::path& dataDir);
    ~SingleInstance();  // lets go of the lock
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    Outcome outcome() const { return outcome_; }
    // The holder's process id when another copy runs; the earlier run's for a stale lock.
    pid_t otherProcess() const { return other_; }
    bool holdsLock() const { return fd_ >= 0; }

    // Whether a second start asked for the window since the last call (main thread).
    static bool takeRaiseRequest();

private:
    SingleInstance() = default;

    int fd_ = -1;
    Outcome outcome_ = Outcome::Unavailable;
    pid_t other_ = 0;
};

}  // namespace engine
