#pragma once
#include <memory>

#include "engine/Core/Event.h"
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Scene/Fields.h"
#include "engine/Scene/Prefab.h"
#include "framework/Events/MouseEventType.h"
#include "framework/Visual/ObjectSequence.h"
#include "games/PolarIntruder/AnimalType.h"

// One animal of the polar intruder game. Its children are the two groups (0 the polar
// animals, 1 the intruders), each a sequence of animal kinds; a tap on the shown animal
// puts a stamp on it or takes the stamp away.
class ClickableAnimal : public OskUtils::Visual::ObjectSequence {
public:
    std::shared_ptr<engine::Prefab> _stampPrefab;
    engine::Ref<OskUtils::Visual::ObjectSequence> AnimalSequence;
    engine::Ref<engine::SpriteRenderer> _animalRenderer;
    engine::Ref<engine::GameObject> _animalSprite;
    engine::Ref<engine::GameObject> _stamp;
    AnimalType _animalType = AnimalType::POLAR;

    // The animal, and whether it is an intruder; raised before the stamp changes.
    engine::Event<ClickableAnimal&, bool> OnClick;

    static void reflect(engine::Fields<ClickableAnimal>& f) {
        f.base<OskUtils::Visual::ObjectSequence>()
            .field("_stampPrefab", &ClickableAnimal::_stampPrefab)
            .field("_animalType", &ClickableAnimal::_animalType);
    }

    // Shows kind `animalIndex` of the group `animalTypeIndex` at `position` and makes it tappable.
    void Init(int animalTypeIndex, int animalIndex, engine::Vector3 position);
    // From transparent to opaque in half a second, after a random pause of up to a second.
    void FadeIn();

    bool isIntruder() const { return _animalType == AnimalType::INTRUDER; }
    bool hasStamp() const { return bool(_stamp); }
    void RemoveStamp();
    // The kind shown in its group.
    int animalIndex() const;
    // How many kinds the group holds.
    int kindCount(AnimalType group) const;
    // A won round keeps its stamps: taps change nothing until the next round.
    void setClickable(bool clickable) { _clickable = clickable; }

private:
    void onPointer(engine::GameObject* target, OskUtils::Events::MouseEventType type);
    void toggleStamp();

    bool _clickable = true;
};
