#pragma once

namespace engine {

class Collider2D;
struct Collision2D;

// Implemented by components that want to hear about the contacts of their object's
// colliders (and of the colliders that move with their object's body). Calls come after
// the fixed step in which the shapes started or stopped touching, and at once when a
// touching collider is disabled or destroyed. Disabled components hear them too, so that
// a contact can switch a behaviour on.
class ContactReceiver2D {
public:
    virtual ~ContactReceiver2D() = default;
    virtual void onTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void onTriggerExit2D(Collider2D& /*other*/) {}
    virtual void onCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void onCollisionExit2D(const Collision2D& /*collision*/) {}
};

}  // namespace engine
