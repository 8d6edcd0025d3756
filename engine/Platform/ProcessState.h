#pragma once
#include <string>
#include <vector>

namespace engine {

// The one owner of what the process keeps outside any world: singletons, switches and
// registries of every layer. reset() puts that state back as a fresh process has it, so
// that one process may run any test after any other.
//
// The engine's own list is in ProcessState.cpp; a layer above adds one reset of its own
// (its whole list, in one file) from a static initialiser. Kept on purpose: the component
// registry and other start-up registrations, the data folder and content root (set by
// whoever makes a world), the identity, and caches keyed by content.
class ProcessState {
public:
    using Reset = void (*)();
    static bool addLayer(const std::string& layer, Reset reset);
    // The upper layers' resets, the last added first, then the engine's state. Safe with
    // or without a world.
    static void reset();
    static std::vector<std::string> layers();
};

}  // namespace engine
