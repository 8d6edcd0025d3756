#pragma once
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Physics/Rigidbody2D.h"
#include "engine/Scene/Fields.h"

namespace OskUtils::Characters {

// A physics figure that, once alive, runs to the right at `speed` and gets an upward
// push on every press that does not land on an excepted object (the game's close button).
class FlappyChar : public engine::Component {
public:
    // Component type names; a press on an object that carries one of them is ignored.
    std::vector<std::string> hitExceptionScriptNames{"GameCloseButton"};
    float forceToAdd = 2;
    float speed = 4;
    // Stopped (kinematic, not driven) until Init; only the owner sets it again.
    bool dead = true;
    engine::Ref<engine::Rigidbody2D> body;

    static void reflect(engine::Fields<FlappyChar>& f) {
        f.field("hitExceptionScriptNames", &FlappyChar::hitExceptionScriptNames)
            .field("forceToAdd", &FlappyChar::forceToAdd)
            .field("speed", &FlappyChar::speed)
            .field("dead", &FlappyChar::dead);
    }

    void awake() override;
    void update() override;
    void lateUpdate() override;

    void Init() { dead = false; }

private:
    void handleMousePress();
    void handleFinishedTouch();
    // Whether the pointer is over an object that carries an excepted component.
    bool pointerOnException() const;
    void push(int times);
};

}  // namespace OskUtils::Characters
