#pragma once
#include <array>
#include <limits>
#include <map>
#include <utility>

#include "engine/Core/Component.h"
#include "engine/Scene/Fields.h"

namespace OskUtils::Visual {

enum class ScaleOn { X = 0, Y = 1 };
inline auto enumEntries(ScaleOn) { return std::array{std::pair{"X", ScaleOn::X}, std::pair{"Y", ScaleOn::Y}}; }

// Shows a percentage by scaling its object along one axis, from the scale it had when
// it woke (100 %) down to nothing (0 %).
class ScalingBar : public engine::Component {
public:
    float precentage = 0;  // 0..100
    ScaleOn scaleType = ScaleOn::Y;
    std::map<ScaleOn, float> originalScale;  // the local scale per axis when it woke
    float oldPrecentage = -std::numeric_limits<float>::infinity();

    static void reflect(engine::Fields<ScalingBar>& f) {
        f.field("precentage", &ScalingBar::precentage).field("scaleType", &ScalingBar::scaleType);
    }

    // Clamped to 0..100.
    void setPrecentage(float value);

    // current × 100 ÷ total; 0 for a total of 0.
    static float calculatePrecentage(int current, int total);
    static float calculatePrecentage(float current, float total);

    void awake() override;
    // Throws std::out_of_range for a percentage outside 0..100 set straight into the field.
    void update() override;
};

}  // namespace OskUtils::Visual
