#pragma once
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Render/SpriteAnimation.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Tween/Tween.h"
#include "games/MatchThree/CrushCandyElement.h"
#include "games/MatchThree/ExplosionEvent.h"

// The board's piece as the templates build it: its own picture, a hidden explosion that
// plays when the piece goes, and a shake (with a glow behind it) while it is selected.
class TarvikCrushElement : public CrushCandyElement {
public:
    engine::Ref<engine::GameObject> explosionObject;
    engine::Ref<engine::SpriteAnimation> explosionAnimation;
    engine::Ref<ExplosionEvent> explosionEvent;
    // Shown while selected, so that the child sees which sweet is picked; may be left out.
    engine::Ref<engine::GameObject> selectionObject;
    engine::Ref<engine::SpriteRenderer> sRenderer;
    engine::Tween shakePosition;
    engine::Tween shakeRotation;

    static void reflect(engine::Fields<TarvikCrushElement>& f) {
        f.base<CrushCandyElement>()
            .field("explosionObject", &TarvikCrushElement::explosionObject)
            .field("explosionAnimation", &TarvikCrushElement::explosionAnimation)
            .field("explosionEvent", &TarvikCrushElement::explosionEvent)
            .field("selectionObject", &TarvikCrushElement::selectionObject);
    }

    void awake() override;

    void Explode() override;
    void Selected() override;
    void UnSelected() override;
    bool BottomedOut() override;

    bool isShaking() const { return shakePosition.isActive() || shakeRotation.isActive(); }

private:
    void showSelection(bool shown);
};
