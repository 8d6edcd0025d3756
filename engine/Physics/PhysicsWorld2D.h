#pragma once
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/Core/Math.h"
#include "engine/Core/Matrix.h"
#include "engine/Physics/Pose2D.h"
#include "engine/Physics/TransformChain.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Subsystem.h"
#include "engine/Physics/Collision2D.h"
#include "engine/Physics/RaycastHit2D.h"
#include "engine/Physics/Shape2D.h"

class b2World;
class b2Contact;

namespace engine {

class Collider2D;
class Rigidbody2D;
class World;

// The 2D simulation of one world: steps on the world's fixed step, keeps bodies and
// colliders in line with their transforms, reports contacts and answers point and ray
// queries. Made on first use by the first collider, body or query.
class PhysicsWorld2D : public Subsystem {
public:
    PhysicsWorld2D();
    ~PhysicsWorld2D() override;

    static PhysicsWorld2D& of(World& world);
    static PhysicsWorld2D* find(const World& world);

    void fixedStep(double dt) override;
    // Busy while a body moves or colliders touch.
    double idleFor() const override;

    Vector2 gravity() const;
    void setGravity(Vector2 g);
    // Whether queries see triggers (they do unless this is switched off).
    bool queriesHitTriggers = true;

    // Moves every body and static collider to its transform and rebuilds changed shapes.
    // Steps and queries do this themselves.
    void syncTransforms();

    // Every collider that contains the point, by world z (nearest the camera, the lowest z,
    // first), then by creation.
    std::vector<Collider2D*> overlapPointAll(Vector2 point);
    // Every collider on the ray, nearest first. A zero direction or distance finds the
    // colliders that contain the origin.
    std::vector<RaycastHit2D> raycastAll(Vector2 origin, Vector2 direction,
                                         float distance = std::numeric_limits<float>::infinity());
    bool overlapPoint(const Collider2D& collider, Vector2 point);

    // Called by the components as they are enabled and disabled.
    void addCollider(Collider2D& c);
    void removeCollider(Collider2D& c);
    void addBody(Rigidbody2D& rb);
    void removeBody(Rigidbody2D& rb);
    void updateMass(Rigidbody2D& rb);

    size_t colliderCount() const { return colliders_.size(); }

private:
    struct Listener;
    struct PairKey {
        uint64_t a, b;
        bool trigger;
        auto operator<=>(const PairKey&) const = default;
    };
    struct Pair {
        Ref<Collider2D> a, b;
        Ref<Rigidbody2D> bodyA, bodyB;
        int touching = 0;  // fixture pairs in touch
        bool reported = false;
        Vector2 velocityA, velocityB;
        std::vector<ContactPoint2D> points;  // normals from a towards b
    };

    void beginContact(b2Contact* contact);
    void endContact(b2Contact* contact);
    void dispatch(const Collider2D* only);
    void deliver(const Pair& pair, bool trigger, bool enter);

    void syncBody(Rigidbody2D& rb);
    void syncCollider(Collider2D& c);
    void attach(Collider2D& c, Rigidbody2D* rb);
    void detach(Collider2D& c);
    void rebuildFixtures(Collider2D& c, const std::vector<Shape2D>& shape);
    void wakeAround(const Collider2D& c);
    Pose2D bodyFrame(const Collider2D& c) const;
    std::vector<Shape2D> bodySpaceShape(const Collider2D& c, const Matrix4x4& m, const Pose2D& frame) const;
    void writeBack(Rigidbody2D& rb);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::vector<Ref<Collider2D>> colliders_;
    std::vector<Ref<Rigidbody2D>> bodies_;
    std::map<PairKey, Pair> pairs_;
    std::set<PairKey> dirty_;
    std::vector<float> shapeParams_;  // reused by every sync
    TransformChain chain_;
    uint64_t bodiesVersion_ = 1;  // grows whenever a body comes or goes
};

}  // namespace engine
