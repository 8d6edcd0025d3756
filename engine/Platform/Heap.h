#pragma once
#include <cstddef>

namespace engine {

// How the C library's allocator holds on to freed memory. Pictures are large blocks
// made and freed at every scene change; with the allocator's defaults their memory stays
// with the process long after they are gone (docs/resources.md).
class Heap {
public:
    // Once, first thing in main, before any other thread exists. Also starts the keeper
    // that gives back what is freed between scene changes.
    static void tuneForThisProgram();
    // Hands the free pages of every arena back to the system (after a scene change).
    static void giveBackFreed();
    // Gives back when the process's resident memory grew by `worth` or more beyond what
    // the allocator hands out since the last giving back: pictures, copies and caches
    // made and freed after it (a film's last frames, copies made for the first frames of
    // a scene, a screenshot) stay resident until then. True when it gave back.
    static bool giveBackIfFreedSince(size_t worth = WORTH_A_TRIM);
    // The player tells whether the screen rests. While frames follow one another the
    // keeper waits for a rest unless `WORTH_A_TRIM_WHILE_BUSY` was freed: a trim holds the
    // allocator's lock and walks its free memory, and an animation's copies are freed
    // and made again many times a second.
    static void setResting(bool resting);

    static constexpr size_t WORTH_A_TRIM = size_t(2) << 20;
    static constexpr size_t WORTH_A_TRIM_WHILE_BUSY = size_t(16) << 20;
};

}  // namespace engine
