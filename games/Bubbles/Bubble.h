#pragma once
#include <optional>
#include <vector>

#include "engine/Core/Event.h"
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/Physics/Rigidbody2D.h"
#include "engine/Scene/Fields.h"
#include "framework/Events/MouseEventType.h"
#include "framework/GameUtil/Randomizer.h"
#include "framework/Visual/ObjectSequence.h"

// A drifting bubble that shows one of its nine faces: 0-3 the first group, 4-8 the second.
// It moves by its physics body in legs of random direction and length; a tap raises OnClick.
class Bubble : public OskUtils::Visual::ObjectSequence {
public:
    static constexpr int firstGroupEnd = 4;  // faces below it are the first group
    static constexpr int faceCount = 9;

    float speed = 1;  // kept for the scene's sake; the legs set the pace
    float moveTimeMin = 1;
    float moveTimeMax = 3;

    // The bubble, and whether its face is a wanted one.
    engine::Event<Bubble&, bool> OnClick;

    std::vector<engine::Vector3> _points;
    std::optional<OskUtils::GameUtil::Randomizer> _pointRandom;
    engine::Vector2 direction{0, 0};
    float moveTime = 0;
    float timeMoved = 0;
    bool canMove = false;
    engine::Ref<engine::Rigidbody2D> thisRigidbody2D;

    static void reflect(engine::Fields<Bubble>& f) {
        f.base<OskUtils::Visual::ObjectSequence>()
            .field("speed", &Bubble::speed)
            .field("moveTimeMin", &Bubble::moveTimeMin)
            .field("moveTimeMax", &Bubble::moveTimeMax);
    }

    void InitBubble(const std::vector<engine::Vector3>& points, float badChance, bool forceAngrySpawn, bool forceHappySpawn);
    void Move(bool firstInit);
    void update() override;

    // The face shown, and whether it belongs to the first group.
    int faceIndex() const { return int(CurrentChildIndex()); }
    bool showsFirstGroup() const { return faceIndex() < firstGroupEnd; }
    // A wanted face is one whose object name begins with "trist".
    bool isWanted() const;

private:
    void onPointer(engine::GameObject* target, OskUtils::Events::MouseEventType type);
};
