#pragma once
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Render/TextRenderer.h"
#include "engine/Scene/Fields.h"
#include "framework/GameUtil/Characters/FlappyChar.h"
#include "framework/GameUtil/Characters/RocketChar.h"
#include "framework/GameUtil/ObjectResetter.h"

namespace OskUtils::Interface::DebugUtils {

// The buttons and keys of the "Playground" scene, where the movable characters are
// tried out: reset (button or R), let the bird fly (button or Return), jump (button or
// Space). The bird is put back when it leaves its lane; the rocket's contacts are shown.
class MoversPlayground : public engine::Component {
public:
    engine::Ref<engine::GameObject> resetButton;
    engine::Ref<engine::GameObject> flyButton;
    engine::Ref<engine::GameObject> jumpButton;
    std::vector<engine::Ref<GameUtil::ObjectResetter>> resetters;
    engine::Ref<Characters::FlappyChar> flappy;
    engine::Ref<Characters::RocketChar> rocket;
    engine::Ref<engine::TextRenderer> rocketNews;
    // The bird goes back to its start past this x.
    float flappyLaneEnd = 9;

    static void reflect(engine::Fields<MoversPlayground>& f) {
        f.field("resetButton", &MoversPlayground::resetButton)
            .field("flyButton", &MoversPlayground::flyButton)
            .field("jumpButton", &MoversPlayground::jumpButton)
            .field("resetters", &MoversPlayground::resetters)
            .field("flappy", &MoversPlayground::flappy)
            .field("rocket", &MoversPlayground::rocket)
            .field("rocketNews", &MoversPlayground::rocketNews)
            .field("flappyLaneEnd", &MoversPlayground::flappyLaneEnd);
    }

    void start() override;
    void update() override;

    void resetAll();
    void fly();
    void jump();

private:
    void onClick(const engine::Ref<engine::GameObject>& button, void (MoversPlayground::*action)());
    void resetFlappy();
    static void stop(engine::GameObject& object);
};

}  // namespace OskUtils::Interface::DebugUtils
