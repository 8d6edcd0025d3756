#pragma once
#include <memory>

#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Scene/Fields.h"
#include "framework/Events/MouseEventType.h"
#include "framework/Visual/ObjectSequence.h"
#include "framework/Visual/TimeCalculator.h"

// One fish of the shapes game: a sequence of fish kinds. Each kind's object holds a child
// "fish" (the pale fish sprite) and, inside it, a sequence of shapes. A right fish turns
// coloured, drops its shape and swims off the nearer side it faces.
class Fish : public OskUtils::Visual::ObjectSequence {
public:
    static constexpr const char* fishChildName = "fish";
    static constexpr float offScreenX = 14;
    static constexpr double fadeInSeconds = 0.1;
    static constexpr double readySeconds = 0.15;
    static constexpr double colouredSeconds = 0.7;
    static constexpr const char* swimLayer = "foreground3";

    std::shared_ptr<engine::Sprite> _coloredFishSprite;
    engine::Ref<engine::SpriteRenderer> _fishInstance;
    engine::Ref<OskUtils::Visual::ObjectSequence> _shapeSequence;
    bool _isColored = false;
    bool _canClick = false;

    // The fish and the shape it carries.
    engine::Event<Fish&, int> OnFishClickDelegate;
    engine::Event<Fish&> OnFishDestroy;

    static void reflect(engine::Fields<Fish>& f) { f.base<OskUtils::Visual::ObjectSequence>(); }

    // Shows the kind and the shape, fades in, faces a random side; taps count after a moment.
    engine::Routine InitFish(int shapeIndex, int fishIndex, std::shared_ptr<engine::Sprite> fishColoredSprite);
    engine::Routine SetColored();
    engine::Routine Move();

    int GetCurrentShapeIndex() const;
    engine::GameObject* GetCurrentChild() const { return CurrentChild(); }
    engine::GameObject* GetCurrentFish() const;

    // Where the swim ends, and how long it takes at the swimming speed.
    engine::Vector3 swimTarget() const;
    float swimSeconds() const;

private:
    void onPointer(engine::GameObject* target, OskUtils::Events::MouseEventType type);
    void fadeIn(engine::GameObject& fish);
    void drawOn(const char* sortingLayer);

    // Five units in half a second.
    OskUtils::Visual::TimeCalculator swimSpeed{5, 0.5f};
};
