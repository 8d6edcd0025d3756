#pragma once
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Render/SpriteAnimation.h"
#include "engine/Scene/Fields.h"

namespace OskUtils::Visual {

// Holds the object's animation for a random whole number of seconds in
// [MinStartTime, MaxStartTime) before it starts, so that copies of one animated object
// move out of step.
class AnimRandomStart : public engine::Component {
public:
    engine::Ref<engine::SpriteAnimation> AnimationControler;  // the object's own when unset
    int MinStartTime = 0;   // 0..100
    int MaxStartTime = 1;   // 1..100
    int ActualStartTime = -1;  // chosen when it wakes

    static void reflect(engine::Fields<AnimRandomStart>& f) {
        f.field("AnimationControler", &AnimRandomStart::AnimationControler)
            .field("MinStartTime", &AnimRandomStart::MinStartTime)
            .field("MaxStartTime", &AnimRandomStart::MaxStartTime);
    }

    void awake() override;

private:
    engine::Routine startLater();
};

}  // namespace OskUtils::Visual
