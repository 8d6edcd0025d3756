#pragma once
#include <array>
#include <utility>

namespace engine {

// How a tween's progress runs from start to end.
enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

inline auto enumEntries(Ease) {
    return std::array{
        std::pair{"Linear", Ease::Linear},
        std::pair{"InQuad", Ease::InQuad}, std::pair{"OutQuad", Ease::OutQuad}, std::pair{"InOutQuad", Ease::InOutQuad},
        std::pair{"InCubic", Ease::InCubic}, std::pair{"OutCubic", Ease::OutCubic}, std::pair{"InOutCubic", Ease::InOutCubic},
        std::pair{"InExpo", Ease::InExpo}, std::pair{"OutExpo", Ease::OutExpo}, std::pair{"InOutExpo", Ease::InOutExpo},
        std::pair{"InBack", Ease::InBack}, std::pair{"OutBack", Ease::OutBack}, std::pair{"InOutBack", Ease::InOutBack},
        std::pair{"InElastic", Ease::InElastic}, std::pair{"OutElastic", Ease::OutElastic},
        std::pair{"InOutElastic", Ease::InOutElastic},
        std::pair{"InBounce", Ease::InBounce}, std::pair{"OutBounce", Ease::OutBounce},
        std::pair{"InOutBounce", Ease::InOutBounce},
    };
}

// The eased progress for a time t in [0, 1]: exactly 0 at 0 and exactly 1 at 1; back and
// elastic curves overshoot in between.
float easeValue(Ease ease, float t);

}  // namespace engine
