#pragma once
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/Fields.h"
#include "framework/Events/MouseEventType.h"

namespace OskUtils::Interface::DifficultySelector {

// The difficulty screen: one choice, then the chapter goes on to its next action.
class DificultySelector : public engine::Component {
public:
    engine::Ref<engine::GameObject> medieButton;  // easy
    engine::Ref<engine::GameObject> mareButton;   // hard
    // Back to where the child came from (the chapter screen, or home without a chapter); Escape too.
    engine::Ref<engine::GameObject> backButton;
    bool clicked = false;

    static void reflect(engine::Fields<DificultySelector>& f) {
        f.field("medieButton", &DificultySelector::medieButton)
            .field("mareButton", &DificultySelector::mareButton)
            .field("backButton", &DificultySelector::backButton);
    }

    void start() override;
    void update() override;
    void goBack();
    void dificultySelect(engine::GameObject* target, ::OskUtils::Events::MouseEventType type);
};

}  // namespace OskUtils::Interface::DifficultySelector
