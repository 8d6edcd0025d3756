#include "engine/Platform/Heap.h"

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <thread>

namespace engine {

namespace {
// All threads (sound, films, decoding, logging) share one arena: a second arena kept a
// film's freed frames at its top, which the trim does not give back outside the main
// arena (15 MiB on the home screen). Fixing the size from which blocks get pages of
// their own saved no memory more and cost CPU (fresh pages for every picture).
constexpr int ARENAS = 1;
// How often the keeper looks; a look reads the resident size and the allocator's counts.
constexpr auto LOOK_EVERY = std::chrono::seconds(1);

// What the process holds and what of it the allocator has handed out. Memory freed after
// the last giving back is resident but no longer handed out: the difference grows.
struct Usage {
    long long resident = 0, used = 0;
};
long long residentBytes() {
    // Read without the allocator (the keeper looks from its own thread).
    int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    char text[128] = {};
    ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    long long pages = 0, resident = 0;
    if (n <= 0 || std::sscanf(text, "%lld %lld", &pages, &resident) != 2) return 0;
    return resident * ::sysconf(_SC_PAGESIZE);
}
Usage usage() {
    struct mallinfo2 m = mallinfo2();
    return {residentBytes(), (long long)(m.uordblks + m.hblkhd)};
}

std::mutex lastMutex;
Usage last;  // right after the last giving back
std::atomic<bool> resting{true};

// Looks every LOOK_EVERY until the program ends (its static destructor stops it).
std::jthread& keeper() {
    static std::jthread thread([](std::stop_token stop) {
        std::mutex m;
        std::condition_variable_any wake;
        std::unique_lock lock(m);
        while (!stop.stop_requested()) {
            wake.wait_for(lock, stop, LOOK_EVERY, [] { return false; });
            if (!stop.stop_requested())
                Heap::giveBackIfFreedSince(resting ? Heap::WORTH_A_TRIM : Heap::WORTH_A_TRIM_WHILE_BUSY);
        }
    });
    return thread;
}
}  // namespace

void Heap::tuneForThisProgram() {
    mallopt(M_ARENA_MAX, ARENAS);
    keeper();
}

void Heap::setResting(bool r) { resting = r; }

void Heap::giveBackFreed() {
    std::lock_guard lock(lastMutex);
    malloc_trim(0);
    last = usage();
}

bool Heap::giveBackIfFreedSince(size_t worth) {
    {
        std::lock_guard lock(lastMutex);
        Usage now = usage();
        long long freedSince = (now.resident - last.resident) - (now.used - last.used);
        if (freedSince < (long long)worth) return false;
    }
    giveBackFreed();
    return true;
}

}  // namespace engine
