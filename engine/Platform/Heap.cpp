#include "engine/Platform/Heap.h"

#include <malloc.h>

namespace engine {

namespace {
// Blocks from this size on get pages of their own, given back the moment they are freed.
// A fixed value also stops the allocator from raising it after each large free, which
// would otherwise move every later picture into the arenas, where it stays.
constexpr int MAPPED_FROM = 256 * 1024;
// Free memory at the top of an arena beyond this goes back at once.
constexpr int TRIMMED_BEYOND = 8 * 1024 * 1024;
// Threads (sound, films, decoding, logging) share few arenas: each arena keeps freed
// memory of its own.
constexpr int ARENAS = 2;
}  // namespace

void Heap::tuneForThisProgram() {
    mallopt(M_MMAP_THRESHOLD, MAPPED_FROM);
    mallopt(M_TRIM_THRESHOLD, TRIMMED_BEYOND);
    mallopt(M_ARENA_MAX, ARENAS);
}

void Heap::giveBackFreed() { malloc_trim(0); }

}  // namespace engine
