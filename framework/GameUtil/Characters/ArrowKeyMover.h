#pragma once
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Scene/Fields.h"
#include "framework/Events/MouseEventType.h"

namespace OskUtils::Characters {

// Slides its object in the enabled directions inside [minX, maxX] x [minY, maxY], by the
// arrow keys, WASD or held on-screen arrows. A step that would leave the box is not taken.
class ArrowKeyMover : public engine::Component {
public:
    bool canMove = true;
    bool canMoveUp = false;
    bool canMoveDown = false;
    bool canMoveRight = false;
    bool canMoveLeft = false;
    float horizontalSpeed = 0;  // world units per second
    float verticalSpeed = 0;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    engine::Ref<engine::Collider2D> upArrow;
    engine::Ref<engine::Collider2D> downArrow;
    engine::Ref<engine::Collider2D> leftArrow;
    engine::Ref<engine::Collider2D> rightArrow;
    bool goLeft = false, goRight = false, goUp = false, goDown = false;

    static void reflect(engine::Fields<ArrowKeyMover>& f) {
        f.field("canMove", &ArrowKeyMover::canMove)
            .field("canMoveUp", &ArrowKeyMover::canMoveUp)
            .field("canMoveDown", &ArrowKeyMover::canMoveDown)
            .field("canMoveRight", &ArrowKeyMover::canMoveRight)
            .field("canMoveLeft", &ArrowKeyMover::canMoveLeft)
            .field("horizontalSpeed", &ArrowKeyMover::horizontalSpeed)
            .field("verticalSpeed", &ArrowKeyMover::verticalSpeed)
            .field("minX", &ArrowKeyMover::minX)
            .field("maxX", &ArrowKeyMover::maxX)
            .field("minY", &ArrowKeyMover::minY)
            .field("maxY", &ArrowKeyMover::maxY)
            .field("upArrow", &ArrowKeyMover::upArrow)
            .field("downArrow", &ArrowKeyMover::downArrow)
            .field("leftArrow", &ArrowKeyMover::leftArrow)
            .field("rightArrow", &ArrowKeyMover::rightArrow);
    }

    bool GoLeft() const { return goLeft; }
    bool GoRight() const { return goRight; }
    bool GoUp() const { return goUp; }
    bool GoDown() const { return goDown; }

    void start() override;
    void update() override;

    // One frame's step in that direction.
    void moveLeft();
    void moveRight();
    void moveUp();
    void moveDown();

private:
    void holdWhilePressed(const engine::Ref<engine::Collider2D>& arrow, bool ArrowKeyMover::*flag);
    void stepTo(float x, float y);
};

}  // namespace OskUtils::Characters
