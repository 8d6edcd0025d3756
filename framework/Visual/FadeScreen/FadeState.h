#pragma once
#include <array>
#include <cstdint>
#include <utility>

namespace OskUtils::Visual {

// The state of a fade veil.
enum class FadeState : int32_t {
    VISIBLE = 0,        // fully black
    INVISIBLE = 1,      // fully transparent (and inactive after a fade-out)
    IN_TRANSITION = 2,  // a fade is running
};

inline const std::array<std::pair<const char*, FadeState>, 3>& enumEntries(FadeState) {
    static const std::array<std::pair<const char*, FadeState>, 3> e = {
        {{"VISIBLE", FadeState::VISIBLE}, {"INVISIBLE", FadeState::INVISIBLE}, {"IN_TRANSITION", FadeState::IN_TRANSITION}}};
    return e;
}

}  // namespace OskUtils::Visual
