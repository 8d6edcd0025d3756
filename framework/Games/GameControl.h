#pragma once
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/Fields.h"
#include "framework/Events/MouseEventType.h"

namespace OskUtils::Interface {

// The continue / restart pair of an outro screen: back to the chapter screen, or the game
// whose outro was shown once more.
class GameControl : public engine::Component {
public:
    engine::Ref<engine::GameObject> continueButton;
    engine::Ref<engine::GameObject> restartButton;
    // The game whose outro was shown last; the game bases set them when they end.
    static inline int lastOutroCapIndex = 0;
    static inline int lastOutroGameIndex = 0;

    static void reflect(engine::Fields<GameControl>& f) {
        f.field("continueButton", &GameControl::continueButton).field("restartButton", &GameControl::restartButton);
    }
    void awake() override;

    void onContinue(::OskUtils::Events::MouseEventType type);
    void onRestart(::OskUtils::Events::MouseEventType type);

private:
    static void markChapterNavigation();
};

}  // namespace OskUtils::Interface
