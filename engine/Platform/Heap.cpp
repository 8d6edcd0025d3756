#include "engine/Platform/Heap.h"

#include <malloc.h>

namespace engine {

namespace {
// Threads (sound, films, decoding, logging) share few arenas: each arena keeps freed
// memory of its own. Measured: two arenas and a trim at each scene change keep the home
// screen and the return from every game close together; fixing the size from which
// blocks get pages of their own saved no memory more and cost CPU (fresh pages for every
// picture).
constexpr int ARENAS = 2;
}  // namespace

void Heap::tuneForThisProgram() { mallopt(M_ARENA_MAX, ARENAS); }

void Heap::giveBackFreed() { malloc_trim(0); }

}  // namespace engine
