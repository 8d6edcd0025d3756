#include "engine/Platform/Heap.h"

#include <malloc.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <thread>

namespace engine {

namespace {
// Threads (sound, films, decoding, logging) share few arenas: each arena keeps freed
// memory of its own. Measured: two arenas and a trim at each scene change keep the home
// screen and the return from every game close together; fixing the size from which
// blocks get pages of their own saved no memory more and cost CPU (fresh pages for every
// picture).
constexpr int ARENAS = 1;
// How often the keeper looks; a look is a walk over the arenas' free lists.
constexpr auto LOOK_EVERY = std::chrono::seconds(2);

struct Usage {
    size_t free = 0, used = 0;
};
Usage usage() {
    struct mallinfo2 m = mallinfo2();
    return {m.fordblks, m.uordblks};
}
size_t distance(size_t a, size_t b) { return a > b ? a - b : b - a; }

std::mutex lastMutex;
Usage last;  // the arenas right after the last giving back

// Looks every LOOK_EVERY until the program ends (its static destructor stops it).
std::jthread& keeper() {
    static std::jthread thread([](std::stop_token stop) {
        std::mutex m;
        std::condition_variable_any wake;
        std::unique_lock lock(m);
        while (!stop.stop_requested()) {
            wake.wait_for(lock, stop, LOOK_EVERY, [] { return false; });
            if (!stop.stop_requested()) Heap::giveBackIfFreedSince();
        }
    });
    return thread;
}
}  // namespace

void Heap::tuneForThisProgram() {
    mallopt(M_ARENA_MAX, ARENAS);
    keeper();
}

void Heap::giveBackFreed() {
    std::lock_guard lock(lastMutex);
    malloc_trim(0);
    last = usage();
}

bool Heap::giveBackIfFreedSince(size_t worth) {
    {
        std::lock_guard lock(lastMutex);
        Usage now = usage();
        if (distance(now.free, last.free) < worth && distance(now.used, last.used) < worth) return false;
    }
    giveBackFreed();
    return true;
}

}  // namespace engine
