#pragma once
#include "engine/Scene/Fields.h"
#include "framework/Events/ArbitraryEvent.h"

namespace OskUtils::Visual {

// Removes its object once someone reports it done (`dispatchEvent`, typically from a
// tween's completion or an animation's last frame).
class TweenCleaner : public Events::ArbitraryEvent {
public:
    static void reflect(engine::Fields<TweenCleaner>&) {}

    void awake() override;
};

}  // namespace OskUtils::Visual
