#pragma once
#include <memory>

#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Render/Material.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Scene/Fields.h"
#include "engine/Tween/Tween.h"
#include "framework/Events/MouseEventType.h"
#include "framework/Visual/ObjectSequence.h"

// An answer card of the warm-area animal sequence: a plate that shows one of the animal
// kinds (its children, in the same order as the row's animals). Under the finger it grows
// a little; a tap is reported while it accepts taps; a wrong card turns grey (animal and
// plate) and tilts, and takes no more taps until it is set up again.
class WarmArea_ClickableShape : public OskUtils::Visual::ObjectSequence {
public:
    static constexpr float HOVER_SCALE = 1.1f;
    static constexpr double HOVER_SECONDS = 0.5;
    static constexpr double HOVER_BACK_SECONDS = 0.25;
    static constexpr float WRONG_TILT_DEGREES = 10;
    static constexpr double WRONG_TILT_SECONDS = 0.25;

    // The shown kind's index and the card.
    engine::Event<int, WarmArea_ClickableShape&> OnShapeClicked;

    std::shared_ptr<engine::Material> _grayScaleMaterial;
    std::shared_ptr<engine::Material> _defaultMaterial;
    bool _canClick = false;
    engine::Ref<engine::SpriteRenderer> _animalRenderer;
    // The hover enlargement, from the finger's arrival until it leaves; invalid when none.
    engine::Tween _shapeScaleTween;

    static void reflect(engine::Fields<WarmArea_ClickableShape>& f) {
        f.base<OskUtils::Visual::ObjectSequence>()
            .field("_grayScaleMaterial", &WarmArea_ClickableShape::_grayScaleMaterial)
            .field("_defaultMaterial", &WarmArea_ClickableShape::_defaultMaterial);
    }

    void start() override;

    // Shows kind `animalIndex` in its own colours, upright and at its own size. It takes
    // taps again only once it is Ready.
    void Init(int animalIndex);
    void Ready() { _canClick = true; }
    // Told whether its animal was the right one; a wrong card turns grey and tilts. Gives `good` back.
    bool AnswerChecked(bool good);

    engine::GameObject* GetCurrentChild() const { return CurrentChild(); }
    int GetCurrentAnimalIndex() const { return int(CurrentChildIndex()); }
    // The shown animal is drawn grey.
    bool isGrey() const;

private:
    void onPointer(OskUtils::Events::MouseEventType type);
    void enlarge();
    void shrinkBack();
    void stopEnlargement();
};
