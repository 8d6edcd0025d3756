#pragma once
#include <array>
#include <cstdint>
#include <utility>

// What a figure of the children-and-sleighs game shows.
enum class ChildState : int32_t {
    INACTIVED_CHILD_WITH_SLEIGH = 0,   // a sleigh waiting for its child
    ACTIVED_CHILD_WITH_SLEIGH = 1,     // complete
    ACTIVED_CHILD_WITHOUT_SLEIGH = 2,  // a child waiting for its sleigh
};

inline const std::array<std::pair<const char*, ChildState>, 3>& enumEntries(ChildState) {
    static const std::array<std::pair<const char*, ChildState>, 3> e = {{
        {"INACTIVED_CHILD_WITH_SLEIGH", ChildState::INACTIVED_CHILD_WITH_SLEIGH},
        {"ACTIVED_CHILD_WITH_SLEIGH", ChildState::ACTIVED_CHILD_WITH_SLEIGH},
        {"ACTIVED_CHILD_WITHOUT_SLEIGH", ChildState::ACTIVED_CHILD_WITHOUT_SLEIGH},
    }};
    return e;
}
