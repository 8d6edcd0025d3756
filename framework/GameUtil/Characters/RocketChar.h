#pragma once
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Physics/Collision2D.h"
#include "engine/Physics/ContactReceiver2D.h"
#include "engine/Physics/Rigidbody2D.h"
#include "engine/Scene/Fields.h"
#include "framework/Events/MouseEventType.h"

namespace OskUtils::Characters {

// A physics figure that slides left and right between minX and maxX on the fixed step
// (keys, A/D or two on-screen arrows), can be given a jump, and reports its contacts.
class RocketChar : public engine::Component, public engine::ContactReceiver2D {
public:
    // sender, the other collider, the collision
    engine::Event<RocketChar*, engine::Collider2D*, const engine::Collision2D&> RocketCharHit;
    // sender, the trigger area's collider
    engine::Event<RocketChar*, engine::Collider2D*> RocketCharTriggered;
    // Trigger areas whose object name contains one of these raise nothing.
    std::vector<std::string> exceptioNames{"Arrow"};
    bool canMove = true;
    float minX = 0, maxX = 0;
    engine::Ref<engine::GameObject> leftArrow;
    engine::Ref<engine::GameObject> rightArrow;
    float horizontalSpeed = 0.5f;
    float jumpMaxForce = 500;
    engine::Ref<engine::Rigidbody2D> body;
    bool goLeft = false, goRight = false;

    static void reflect(engine::Fields<RocketChar>& f) {
        f.field("exceptioNames", &RocketChar::exceptioNames)
            .field("canMove", &RocketChar::canMove)
            .field("minX", &RocketChar::minX)
            .field("maxX", &RocketChar::maxX)
            .field("leftArrow", &RocketChar::leftArrow)
            .field("rightArrow", &RocketChar::rightArrow)
            .field("horizontalSpeed", &RocketChar::horizontalSpeed)
            .field("jumpMaxForce", &RocketChar::jumpMaxForce);
    }

    void awake() override;
    // The one step a derived figure may change.
    void fixedUpdate() override;

    // One upward push towards jumpMaxForce; a falling figure is stopped first.
    void addJump();
    // One fixed step's slide.
    void moveLeft();
    void moveRight();

    void onTriggerEnter2D(engine::Collider2D& other) override;
    void onCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    void listenTo(const engine::Ref<engine::GameObject>& arrow, const char* field, bool RocketChar::*pressed, bool RocketChar::*other);
};

}  // namespace OskUtils::Characters
