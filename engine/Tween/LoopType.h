#pragma once
#include <array>
#include <utility>

namespace engine {

// What a tween does at the end of each loop but the last: start over, play back, or go
// on from where it ended by the same change again.
enum class LoopType { Restart, Yoyo, Incremental };

inline auto enumEntries(LoopType) {
    return std::array{std::pair{"Restart", LoopType::Restart}, std::pair{"Yoyo", LoopType::Yoyo},
                      std::pair{"Incremental", LoopType::Incremental}};
}

}  // namespace engine
