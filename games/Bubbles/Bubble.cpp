/*
 * Chooses a bubble's face, drives it in timed legs and reports taps on it. InitBubble has to run
 * first: it finds the body, picks the face, hooks the pointer and starts the first leg through
 * Move(true). From then on update adds up frame time and calls Move(false) whenever a leg has run
 * out.
 */
#include "games/Bubbles/Bubble.h"

#include <algorithm>
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Tween/Tweens.h"
#include "framework/Common/ObjectExtensions.h"
#include "framework/Common/RandomInt.h"
#include "framework/Events/MouseEventSystem.h"

REGISTER_COMPONENT(Bubble);

using OskUtils::Events::MouseEventSystem;
using OskUtils::Events::MouseEventType;

namespace {
// A uniform draw in [min, max] from the framework's seedable generator.
float drawBetween(float min, float max) { return min + (max - min) * float(OskUtils::Common::randomInt(0, 1001)) / 1000.0f; }
}  // namespace

void Bubble::InitBubble(const std::vector<engine::Vector3>& points, float badChance, bool forceAngrySpawn, bool forceHappySpawn) {
    thisRigidbody2D = gameObject().getComponent<engine::Rigidbody2D>();
    if (!thisRigidbody2D)
        engine::Console::logError(gameObject().path() + ": the bubble has no Rigidbody2D; it stays where it appears", this);
    _points = points;
    if (!_points.empty()) _pointRandom.emplace(0, int(_points.size()) - 1, true);

    const int last = std::max(0, childCount() - 1);
    // A forced first group wins over a forced second one. Unforced, a badChance of 0.6 gives the
    // first group whenever the draw falls below 0.6, about six times in ten.
    bool first = forceAngrySpawn || (!forceHappySpawn && badChance > drawBetween(0, 1));
    int face = first ? OskUtils::Common::randomInt(0, firstGroupEnd) : OskUtils::Common::randomInt(firstGroupEnd, faceCount);
    // The cap keeps the index on a real child: with six faces, a draw of 8 shows face 5.
    setCurrentChildIndex(std::min(face, last));

    OskUtils::Common::GetOrAddComponent<MouseEventSystem>(gameObject())
        .MouseEvent.add(*this, [this](engine::GameObject* target, MouseEventType type) { onPointer(target, type); });
    Move(true);
}

// The face's object name decides, not its group; with no face shown the bubble is not wanted.
bool Bubble::isWanted() const {
    engine::GameObject* face = CurrentChild();
    return face && face->name().starts_with("trist");
}

void Bubble::Move(bool firstInit) {
    if (firstInit) {
        direction = {drawBetween(-6, 0), drawBetween(2, 3)};
        float grown = drawBetween(0.8f, 1.0f);
        transform().setLocalScale({0.1f, 0.1f, 1});
        engine::Tweens::scale(transform(), engine::Vector3{grown, grown, 1}, drawBetween(2, 4));
    } else {
        direction = {drawBetween(-4, 4), drawBetween(-3, 3)};
    }
    // Sorting the two fields keeps the range valid when they are swapped: 3 and 1 still give 1 to
    // 3 seconds.
    moveTime = drawBetween(std::min(moveTimeMin, moveTimeMax), std::max(moveTimeMin, moveTimeMax));
    timeMoved = 0;
    canMove = true;
    // The velocity is set once per leg and the body carries it on; without a body only the timer
    // runs.
    if (thisRigidbody2D) thisRigidbody2D->setVelocity(direction);
}

void Bubble::update() {
    ObjectSequence::update();
    if (!canMove) return;
    timeMoved += float(engine::Time::deltaTime());
    if (timeMoved >= moveTime) Move(false);
}

void Bubble::onPointer(engine::GameObject*, MouseEventType type) {
    if (type != MouseEventType::CLICK) return;
    OnClick.invoke(*this, isWanted());
}
