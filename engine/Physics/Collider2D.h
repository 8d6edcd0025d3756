#pragma once
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "engine/Physics/Shape2D.h"
#include "engine/Physics/TransformChain.h"
#include "engine/Scene/Fields.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld2D;
class Rigidbody2D;

// Base of the 2D colliders. A collider moves with the nearest enabled Rigidbody2D on its
// object or a parent; without one it is static and follows its transform. Size, offset,
// trigger flag and the transform's scale may change at any time: the physics shape is
// rebuilt before the next step or query.
class Collider2D : public Component {
public:
    bool isTrigger = false;  // reports overlaps and pushes nothing
    Vector2 offset;          // in the object's own space

    static void reflect(Fields<Collider2D>& f) { f.field("isTrigger", &Collider2D::isTrigger).field("offset", &Collider2D::offset); }

    void onEnable() override;
    void onDisable() override;

    // The body it moves with; null for a static collider.
    Rigidbody2D* attachedRigidbody() const;
    // World-space box around the shape.
    Bounds bounds() const;
    bool overlapPoint(Vector2 point) const;

    // The outline in the object's own space (offset applied), as convex pieces.
    virtual std::vector<Shape2D> localShape() const = 0;
    // The numbers the outline is made from, to see cheaply whether it changed.
    virtual void shapeParams(std::vector<float>& out) const = 0;

private:
    friend class PhysicsWorld2D;
    // Where the physics world holds this collider; kept by PhysicsWorld2D alone.
    b2Body* body_ = nullptr;
    bool ownsBody_ = false;  // a static collider's own body
    std::vector<b2Fixture*> fixtures_;
    Ref<Rigidbody2D> attachedTo_;
    std::vector<Shape2D> builtShape_;  // in the body's space, as last built
    bool builtTrigger_ = false;
    // What the built shape was made from: while these hold, nothing needs a look.
    TransformChain builtChain_;
    uint64_t builtBodiesVersion_ = 0;
    std::vector<float> builtParams_;
    Vector2 builtFramePosition_;
    float builtFrameAngle_ = 0;
    bool warnedDegenerate_ = false;
};

}  // namespace engine
