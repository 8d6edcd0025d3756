#pragma once

namespace engine {

// How the C library's allocator holds on to freed memory. Pictures are large blocks
// made and freed at every scene change; with the allocator's defaults their memory stays
// with the process long after they are gone (docs/resources.md).
class Heap {
public:
    // Once, first thing in main, before any other thread exists.
    static void tuneForThisProgram();
    // Hands the free pages of every arena back to the system (after a scene change).
    static void giveBackFreed();
};

}  // namespace engine
