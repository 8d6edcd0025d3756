/*
 * Runs a Box2D world alongside the scene's transforms. Each fixed step first pushes transform
 * changes into bodies and fixtures, then simulates, writes the moved poses back and last reports
 * contacts. Queries do the same push before they look. Box2D's contact callbacks only count
 * touching fixtures in pairs_ and mark the pair in dirty_; dispatch later compares that count with
 * what was last reported and calls the receivers, so handlers run outside the step and may change
 * the scene. The built and synced fields on colliders and bodies record what the simulation was
 * last given, which lets unchanged ones be skipped.
 */
#include "engine/Physics/PhysicsWorld2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <limits>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Physics/ContactReceiver2D.h"
#include "engine/Physics/ConvexPieces.h"
#include "engine/Physics/Pose2D.h"
#include "engine/Physics/Rigidbody2D.h"
#include "engine/Platform/Console.h"

namespace engine {

namespace {

b2Vec2 toB2(Vector2 v) { return {v.x, v.y}; }
Vector2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

// rebuildFixtures stores the collider's address in every fixture it creates, so a collider has to
// be detached before it goes away.
Collider2D* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// Compares piece by piece and corner by corner, in order. The tolerance is 1e-5 up to a magnitude
// of 1 and grows with the value beyond it: at 100 it is 0.001. This keeps rounding in the
// conversion to body space from looking like a new shape.
bool nearlyEqual(const std::vector<Shape2D>& a, const std::vector<Shape2D>& b) {
    auto close = [](float x, float y) { return std::abs(x - y) <= 1e-5f * std::max(1.0f, std::abs(x)); };
    auto closeV = [&](Vector2 p, Vector2 q) { return close(p.x, q.x) && close(p.y, q.y); };
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].kind != b[i].kind || a[i].points.size() != b[i].points.size()) return false;
        if (!closeV(a[i].center, b[i].center) || !close(a[i].radius, b[i].radius)) return false;
        for (size_t k = 0; k < a[i].points.size(); ++k)
            if (!closeV(a[i].points[k], b[i].points[k])) return false;
    }
    return true;
}

// A piece the physics can build: corners far enough apart, a real area, at most eight.
bool finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Tests the hull, since that is what rebuildFixtures hands to Box2D, whose polygon setup asserts
// on degenerate input. Non-finite corners are turned away before the hull is computed. The area
// limit applies to twice the area.
bool usable(const Shape2D& piece) {
    if (piece.kind == Shape2D::Kind::Circle)
        return finite(piece.center) && std::isfinite(piece.radius) && piece.radius > b2_linearSlop;
    for (Vector2 p : piece.points)
        if (!finite(p)) return false;
    std::vector<Vector2> hull = convexHull(piece.points);
    if (hull.size() < 3 || hull.size() > b2_maxPolygonVertices) return false;
    for (size_t i = 0; i < hull.size(); ++i)
        if (Vector2::distance(hull[i], hull[(i + 1) % hull.size()]) < b2_linearSlop) return false;
    return signedArea2(hull) > 1e-6f;
}

// Rays are cut to this length because the default distance is infinite and would give an end point
// that is not finite. Colliders farther away are not found.
const float maxRayLength = 1e5f;

// A throwing handler is one exception line naming its object; the step goes on.
template <class Fn>
void guarded(ContactReceiver2D& receiver, Fn fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        // A receiver need not be a component; the cast then gives null and the message carries no
        // object name.
        auto* c = dynamic_cast<Component*>(&receiver);
        std::string who = c ? "in " + c->gameObject().path() + " (" + c->typeName() + "): " : "";
        Console::write(LogType::Exception, who + e.what(), c);
    } catch (...) {
        auto* c = dynamic_cast<Component*>(&receiver);
        std::string who = c ? "in " + c->gameObject().path() + " (" + c->typeName() + "): " : "";
        Console::write(LogType::Exception, who + "unknown exception", c);
    }
}

}  // namespace

// Box2D calls these during a step and also when a touching fixture or body is destroyed, so
// endContact can run from within detach.
struct PhysicsWorld2D::Listener : b2ContactListener {
    explicit Listener(PhysicsWorld2D& p) : physics(p) {}
    void BeginContact(b2Contact* c) override { physics.beginContact(c); }
    void EndContact(b2Contact* c) override { physics.endContact(c); }
    PhysicsWorld2D& physics;
};

PhysicsWorld2D::PhysicsWorld2D()
    : world_(std::make_unique<b2World>(b2Vec2{0, -9.81f})), listener_(std::make_unique<Listener>(*this)) {
    world_->SetContactListener(listener_.get());
}

PhysicsWorld2D::~PhysicsWorld2D() {
    // Components that outlive the simulation must not point into it.
    for (auto& ref : colliders_)
        if (Collider2D* c = ref.get()) {
            // Only the pointers are cleared; the bodies and fixtures themselves are freed along
            // with world_.
            c->body_ = nullptr;
            c->fixtures_.clear();
        }
    for (auto& ref : bodies_)
        if (Rigidbody2D* rb = ref.get()) rb->body_ = nullptr;
    // listener_ is declared after world_ and so is destroyed before it; the world must let go of
    // it first.
    world_->SetContactListener(nullptr);
}

PhysicsWorld2D& PhysicsWorld2D::of(World& world) {
    if (PhysicsWorld2D* p = find(world)) return *p;
    auto made = std::make_unique<PhysicsWorld2D>();
    // Taken before the move, which leaves made empty while the object stays at its address.
    PhysicsWorld2D& ref = *made;
    world.addSubsystem(std::move(made));
    return ref;
}

PhysicsWorld2D* PhysicsWorld2D::find(const World& world) { return world.subsystem<PhysicsWorld2D>(); }

Vector2 PhysicsWorld2D::gravity() const { return fromB2(world_->GetGravity()); }
void PhysicsWorld2D::setGravity(Vector2 g) { world_->SetGravity(toB2(g)); }

// Gives either zero or infinity. Touching pairs count even when their bodies have fallen asleep,
// so a box at rest on the floor still keeps the world busy.
double PhysicsWorld2D::idleFor() const {
    for (const auto& ref : bodies_)
        if (const Rigidbody2D* rb = ref.get(); rb && rb->body_ && rb->body_->GetType() != b2_staticBody && rb->body_->IsAwake())
            return 0;
    for (const auto& [key, pair] : pairs_)
        if (pair.touching > 0) return 0;
    return std::numeric_limits<double>::infinity();
}

// The order matters: transforms set by other code go in before the step, or writeBack would
// overwrite them, and contacts are reported last, so handlers see the poses the step has reached.
void PhysicsWorld2D::fixedStep(double dt) {
    syncTransforms();
    world_->Step(float(dt), 8, 3);
    // A step of no time finds the contacts of the poses just reached, so that reports
    // belong to the step that made them.
    world_->Step(0, 8, 3);
    for (auto& ref : bodies_)
        if (Rigidbody2D* rb = ref.get()) writeBack(*rb);
    dispatch(nullptr);
}

// Copies an awake body's pose to its transform, keeping the z position, then notes the result so
// that the next syncBody does not take it for a move by other code.
void PhysicsWorld2D::writeBack(Rigidbody2D& rb) {
    if (!rb.body_ || rb.body_->GetType() == b2_staticBody || !rb.body_->IsAwake()) return;
    Transform& t = rb.transform();
    b2Vec2 p = rb.body_->GetPosition();
    float angle = rb.body_->GetAngle();
    Pose2D now = Pose2D::of(t);
    t.setPosition({p.x, p.y, t.position().z});
    // Body angles are not wrapped, so the difference is taken modulo a full turn: 2 * PI + 0.1
    // against 0.1 counts as equal. An unchanged rotation is not rewritten, which spares it a
    // needless trip through Euler angles.
    if (std::abs(std::remainder(angle - now.angle, 2 * PI)) > 1e-6f) {
        Vector3 e = t.eulerAngles();
        e.z = angle * RAD2DEG;
        t.setEulerAngles(e);
    }
    // Read back from the transform instead of taken from the body, because the trip through the
    // transform can round the values and later comparisons start from the transform.
    Pose2D written = Pose2D::of(t);
    rb.syncedPosition_ = {written.position.x, written.position.y, 0};
    rb.syncedAngle_ = written.angle;
    readChain(t, rb.syncedChain_);
}

// ---- keeping the simulation in line with the scene

void PhysicsWorld2D::syncTransforms() {
    // Bodies go first, since bodyFrame places an attached collider relative to the pose that
    // syncBody records.
    for (size_t i = 0; i < bodies_.size(); ++i)
        if (Rigidbody2D* rb = bodies_[i].get()) syncBody(*rb);
    for (size_t i = 0; i < colliders_.size(); ++i)
        if (Collider2D* c = colliders_[i].get()) syncCollider(*c);
}

// Compares the transform chain first, and works out a pose only when that differs. chain_ is
// scratch storage shared with syncCollider, so its content lasts only until the next readChain
// into it.
void PhysicsWorld2D::syncBody(Rigidbody2D& rb) {
    if (!rb.body_) return;
    readChain(rb.transform(), chain_);
    if (chain_ == rb.syncedChain_) return;
    rb.syncedChain_ = chain_;
    Pose2D now = Pose2D::of(rb.transform());
    Pose2D synced{{rb.syncedPosition_.x, rb.syncedPosition_.y}, rb.syncedAngle_};
    // A changed chain can still give the same pose. The body is then left alone, and neither its
    // position nor its sleep is disturbed.
    if (now.near(synced)) return;
    // Moved by other code since the last step: the body goes there.
    rb.body_->SetTransform(toB2(now.position), now.angle);
    // Moving a Box2D body does not wake it, so a sleeping one would hang at its new place.
    rb.body_->SetAwake(rb.body_->GetType() != b2_staticBody);
    rb.syncedPosition_ = {now.position.x, now.position.y, 0};
    rb.syncedAngle_ = now.angle;
}

// Works in stages of rising cost: find the right body, compare the inputs of the last build,
// compute the shape in body space, and replace the fixtures only if that shape or the trigger flag
// differs.
void PhysicsWorld2D::syncCollider(Collider2D& c) {
    readChain(c.transform(), chain_);
    bool moved = chain_ != c.builtChain_;
    // The search for a rigidbody is repeated only when the collider's chain changed, when some
    // body was added or removed, or when the collider has no body yet.
    if (moved || c.builtBodiesVersion_ != bodiesVersion_ || !c.body_) {
        Rigidbody2D* want = c.attachedRigidbody();
        // A rigidbody that is not in the simulation counts as none, and the collider gets a static
        // body of its own.
        if (want && !want->body_) want = nullptr;
        bool attachedRight = c.body_ && (want ? c.attachedTo_.get() == want && !c.ownsBody_ : c.ownsBody_);
        if (!attachedRight) {
            detach(c);
            attach(c, want);
        }
        c.builtBodiesVersion_ = bodiesVersion_;
    }
    shapeParams_.clear();
    c.shapeParams(shapeParams_);
    Pose2D frame = bodyFrame(c);
    // An empty builtShape_ rules out this shortcut, so a collider that was just detached goes on
    // to have its fixtures built on the new body.
    if (!moved && !c.builtShape_.empty() && c.builtTrigger_ == c.isTrigger && shapeParams_ == c.builtParams_ &&
        frame.position == c.builtFramePosition_ && frame.angle == c.builtFrameAngle_)
        return;  // nothing it is made from has changed
    Matrix4x4 m = c.transform().localToWorldMatrix();
    if (c.ownsBody_) {
        // The angle is the direction of the matrix's first column, so a positive scale does not
        // affect it: a quarter turn at scale 2 gives atan2(2, 0), which is PI / 2.
        Pose2D now{{m.m[12], m.m[13]}, std::atan2(m.m[1], m.m[0])};
        if (!now.near(frame)) {
            c.body_->SetTransform(toB2(now.position), now.angle);
            // Has to follow SetTransform, which updates the bounds that wakeAround queries. Bodies
            // sleeping at the new place would otherwise not notice the arrival.
            wakeAround(c);
            frame = bodyFrame(c);
        }
    }
    // Recorded even when the fixtures turn out to need no rebuild, so that the next sync can stop
    // at the cheap comparison.
    c.builtChain_ = chain_;
    c.builtParams_ = shapeParams_;
    c.builtFramePosition_ = frame.position;
    c.builtFrameAngle_ = frame.angle;
    std::vector<Shape2D> shape = bodySpaceShape(c, m, frame);
    if (c.fixtures_.empty() && c.builtShape_.empty() && shape.empty()) return;
    // A collider carried by a moving body gets this far each time the body's pose changes, but its
    // shape relative to the body stays the same within rounding. Keeping the fixtures also keeps
    // their contacts.
    if (c.builtTrigger_ == c.isTrigger && nearlyEqual(shape, c.builtShape_)) return;
    rebuildFixtures(c, shape);
}

// Either shares the rigidbody's body or creates a static one at the collider's own pose. No
// fixtures are made here; syncCollider goes on to build them.
void PhysicsWorld2D::attach(Collider2D& c, Rigidbody2D* rb) {
    if (rb) {
        c.body_ = rb->body_;
        c.ownsBody_ = false;
        c.attachedTo_ = rb;
        return;
    }
    b2BodyDef def;
    def.type = b2_staticBody;
    Matrix4x4 m = c.transform().localToWorldMatrix();
    Pose2D pose{{m.m[12], m.m[13]}, std::atan2(m.m[1], m.m[0])};
    def.position = toB2(pose.position);
    def.angle = pose.angle;
    c.body_ = world_->CreateBody(&def);
    c.ownsBody_ = true;
    c.attachedTo_ = nullptr;
}

// Destroying the fixtures ends their contacts through endContact, which reads the collider's id,
// so the collider must still be alive. A shared body stays; only an owned one is destroyed.
void PhysicsWorld2D::detach(Collider2D& c) {
    if (!c.body_) return;
    for (b2Fixture* f : c.fixtures_) c.body_->DestroyFixture(f);
    c.fixtures_.clear();
    c.builtShape_.clear();
    if (c.ownsBody_) world_->DestroyBody(c.body_);
    c.body_ = nullptr;
    c.ownsBody_ = false;
    // Done while attachedTo_ is still set and after the fixtures are gone, so the mass data no
    // longer includes this collider's shape.
    if (Rigidbody2D* rb = c.attachedTo_.get()) updateMass(*rb);
    c.attachedTo_ = nullptr;
}

// For an attached collider this is the pose last taken from the rigidbody's transform, not the
// body's own, so that frame and collider matrix both derive from transforms.
Pose2D PhysicsWorld2D::bodyFrame(const Collider2D& c) const {
    if (Rigidbody2D* rb = c.attachedTo_.get(); rb && !c.ownsBody_) return {{rb->syncedPosition_.x, rb->syncedPosition_.y}, rb->syncedAngle_};
    return {fromB2(c.body_->GetPosition()), c.body_->GetAngle()};
}

// Takes each point from local to world to body space. Bodies have no scale, so it is baked into
// the points. A circle cannot become an ellipse and takes the larger axis scale: radius 0.5 at
// scale (2, -3) becomes 1.5.
std::vector<Shape2D> PhysicsWorld2D::bodySpaceShape(const Collider2D& c, const Matrix4x4& m, const Pose2D& frame) const {
    Vector3 scale = c.transform().lossyScale();
    float radiusScale = std::max(std::abs(scale.x), std::abs(scale.y));
    auto toBody = [&](Vector2 local) {
        Vector3 w = m.multiplyPoint(local);
        return frame.toLocal({w.x, w.y});
    };
    std::vector<Shape2D> out;
    for (const Shape2D& piece : c.localShape()) {
        if (piece.kind == Shape2D::Kind::Circle) {
            out.push_back(Shape2D::circle(toBody(piece.center), piece.radius * radiusScale));
            continue;
        }
        std::vector<Vector2> pts;
        for (Vector2 p : piece.points) pts.push_back(toBody(p));
        if (signedArea2(pts) < 0) std::reverse(pts.begin(), pts.end());  // a mirroring scale
        out.push_back(Shape2D::polygon(std::move(pts)));
    }
    return out;
}

// Stores the whole shape, unusable pieces included, as built. A degenerate collider therefore
// compares equal on the next sync and is not rebuilt again and again.
void PhysicsWorld2D::rebuildFixtures(Collider2D& c, const std::vector<Shape2D>& shape) {
    for (b2Fixture* f : c.fixtures_) c.body_->DestroyFixture(f);
    c.fixtures_.clear();
    c.builtShape_ = shape;
    c.builtTrigger_ = c.isTrigger;
    bool degenerate = false;
    for (const Shape2D& piece : shape) {
        if (!usable(piece)) {
            degenerate = true;
            continue;
        }
        b2FixtureDef def;
        def.density = 1;
        def.friction = 0.4f;
        def.isSensor = c.isTrigger;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        // These can live on the stack because CreateFixture makes its own copy of the shape.
        b2CircleShape circle;
        b2PolygonShape polygon;
        if (piece.kind == Shape2D::Kind::Circle) {
            circle.m_p = toB2(piece.center);
            circle.m_radius = piece.radius;
            def.shape = &circle;
        } else {
            std::vector<b2Vec2> pts;
            for (Vector2 p : convexHull(piece.points)) pts.push_back(toB2(p));
            polygon.Set(pts.data(), int32(pts.size()));
            def.shape = &polygon;
        }
        c.fixtures_.push_back(c.body_->CreateFixture(&def));
    }
    // The flag stays set, so a collider that keeps changing while it is degenerate does not fill
    // the log.
    if (degenerate && !c.warnedDegenerate_) {
        c.warnedDegenerate_ = true;
        Console::logWarning("The " + c.typeName() + " of '" + c.gameObject().path() +
                                "' has no area (check its size, points and scale); that part takes no part in physics",
                            &c);
    }
    // CreateFixture recomputes the body's mass from density, so the rigidbody's own mass has to be
    // put back after the last fixture.
    if (Rigidbody2D* rb = c.attachedTo_.get(); rb && !c.ownsBody_) updateMass(*rb);
    wakeAround(c);
}

// Wakes the non-static bodies whose bounds overlap this collider's, including its own body. The
// test uses boxes only, so a body that is merely close may wake as well.
void PhysicsWorld2D::wakeAround(const Collider2D& c) {
    struct Waker : b2QueryCallback {
        bool ReportFixture(b2Fixture* f) override {
            if (f->GetBody()->GetType() != b2_staticBody) f->GetBody()->SetAwake(true);
            return true;
        }
    } waker;
    for (b2Fixture* f : c.fixtures_)
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) world_->QueryAABB(&waker, f->GetAABB(i));
}

void PhysicsWorld2D::updateMass(Rigidbody2D& rb) {
    if (!rb.body_ || rb.body_->GetType() != b2_dynamicBody) return;
    rb.body_->ResetMassData();  // from the fixtures, at density 1
    b2MassData data;
    rb.body_->GetMassData(&data);
    if (data.mass > 0) {
        float k = rb.mass_ / data.mass;
        data.I *= k;
    } else {
        data.center = {0, 0};
        data.I = rb.mass_ * 0.1f;  // a body without shapes still turns under torque
    }
    data.mass = rb.mass_;
    rb.body_->SetMassData(&data);
}

// ---- components coming and going

void PhysicsWorld2D::addCollider(Collider2D& c) {
    // Adding twice has no effect. The collider gets its body and fixtures at the next sync.
    if (std::find(colliders_.begin(), colliders_.end(), &c) == colliders_.end()) colliders_.emplace_back(c);
}

// Detaching ends the contacts and marks their pairs; dispatch then reports those exits at once,
// while the collider still exists to be named in them.
void PhysicsWorld2D::removeCollider(Collider2D& c) {
    detach(c);
    std::erase_if(colliders_, [&](const Ref<Collider2D>& r) { return !r || r.get() == &c; });
    dispatch(&c);
}

void PhysicsWorld2D::addBody(Rigidbody2D& rb) {
    if (rb.body_) return;
    b2BodyDef def;
    Pose2D pose = Pose2D::of(rb.transform());
    def.position = toB2(pose.position);
    def.angle = pose.angle;
    rb.body_ = world_->CreateBody(&def);
    // The synced fields match the new body from the start, so the next syncBody has nothing to
    // move. Raising bodiesVersion_ makes the colliders look for their rigidbody again.
    rb.syncedPosition_ = {pose.position.x, pose.position.y, 0};
    rb.syncedAngle_ = pose.angle;
    readChain(rb.transform(), rb.syncedChain_);
    rb.applySettings();
    bodies_.emplace_back(rb);
    ++bodiesVersion_;
}

// Colliders are detached first, because destroying the body would free their fixtures and leave
// dangling pointers in fixtures_. They stay in colliders_ and are attached anew at the next sync.
void PhysicsWorld2D::removeBody(Rigidbody2D& rb) {
    if (!rb.body_) return;
    std::vector<Collider2D*> moved;
    for (auto& ref : colliders_)
        if (Collider2D* c = ref.get(); c && c->attachedTo_.get() == &rb) {
            detach(*c);
            moved.push_back(c);
        }
    world_->DestroyBody(rb.body_);
    rb.body_ = nullptr;
    rb.syncedChain_.clear();
    ++bodiesVersion_;
    std::erase_if(bodies_, [&](const Ref<Rigidbody2D>& r) { return !r || r.get() == &rb; });
    // A handler called by dispatch may destroy one of the other colliders, so each is held by a
    // Ref and checked before use.
    std::vector<Ref<Collider2D>> refs(moved.begin(), moved.end());
    for (auto& ref : refs)
        if (Collider2D* c = ref.get()) dispatch(c);
}

// ---- queries

bool PhysicsWorld2D::overlapPoint(const Collider2D& c, Vector2 point) {
    syncTransforms();
    for (b2Fixture* f : c.fixtures_)
        if (f->TestPoint(toB2(point))) return true;
    return false;
}

std::vector<Collider2D*> PhysicsWorld2D::overlapPointAll(Vector2 point) {
    syncTransforms();
    if (!finite(point)) return {};
    struct Query : b2QueryCallback {
        b2Vec2 p;
        bool triggers;
        std::vector<Collider2D*> found;
        bool ReportFixture(b2Fixture* f) override {
            if (f->IsSensor() && !triggers) return true;
            Collider2D* c = colliderOf(f);
            // A collider made of several pieces is listed once. The box query compares bounds
            // only, so TestPoint decides whether the point is really inside.
            if (std::find(found.begin(), found.end(), c) == found.end() && f->TestPoint(p)) found.push_back(c);
            return true;
        }
    } query;
    query.p = toB2(point);
    query.triggers = queriesHitTriggers;
    b2AABB box;
    box.lowerBound = query.p - b2Vec2{1e-4f, 1e-4f};
    box.upperBound = query.p + b2Vec2{1e-4f, 1e-4f};
    world_->QueryAABB(&query, box);
    std::vector<Collider2D*> out = std::move(query.found);
    std::sort(out.begin(), out.end(), [](Collider2D* a, Collider2D* b) {
        float za = a->transform().position().z, zb = b->transform().position().z;
        if (za != zb) return za < zb;
        return a->instanceId() < b->instanceId();
    });
    return out;
}

std::vector<RaycastHit2D> PhysicsWorld2D::raycastAll(Vector2 origin, Vector2 direction, float distance) {
    std::vector<RaycastHit2D> hits;
    if (!finite(origin) || !finite(direction) || std::isnan(distance)) return hits;
    Vector2 dir = direction.normalized();
    // Box2D's ray cast does not report shapes that contain the start, so these are added here at
    // distance 0 with a normal facing back along the ray. The call also syncs the transforms for
    // the cast below.
    for (Collider2D* c : overlapPointAll(origin)) hits.push_back({c, origin, -dir, 0});
    size_t inside = hits.size();
    float length = std::min(distance, maxRayLength);
    if (dir.magnitude() > 0 && length > 1e-6f) {
        struct Cast : b2RayCastCallback {
            bool triggers;
            float length;
            std::vector<RaycastHit2D>* hits;
            size_t inside;
            float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
                if (f->IsSensor() && !triggers) return 1;
                Collider2D* c = colliderOf(f);
                float d = fraction * length;
                // Fixtures arrive in no set order, and each collider keeps only its nearest hit:
                // pieces at 5 and then 3 leave 3. Entries before inside already stand at distance
                // 0 and are never replaced.
                for (size_t i = 0; i < hits->size(); ++i) {
                    RaycastHit2D& h = (*hits)[i];
                    if (h.collider.get() != c) continue;
                    if (i >= inside && d < h.distance) h = {c, fromB2(point), fromB2(normal), d};
                    return 1;
                }
                hits->push_back({c, fromB2(point), fromB2(normal), d});
                return 1;  // go on to the end of the ray
            }
        } cast;
        cast.triggers = queriesHitTriggers;
        cast.length = length;
        cast.hits = &hits;
        cast.inside = inside;
        world_->RayCast(&cast, toB2(origin), toB2(origin + dir * length));
    }
    // Equal distances are ordered by world z and then by id, so colliders around the origin come
    // out in the same order as in overlapPointAll.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        float za = a.collider->transform().position().z, zb = b.collider->transform().position().z;
        if (za != zb) return za < zb;
        return a.collider->instanceId() < b.collider->instanceId();
    });
    return hits;
}

// ---- contacts

void PhysicsWorld2D::beginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* a = colliderOf(fa);
    Collider2D* b = colliderOf(fb);
    bool swap = b->instanceId() < a->instanceId();
    if (swap) std::swap(a, b);
    PairKey key{a->instanceId(), b->instanceId(), fa->IsSensor() || fb->IsSensor()};
    Pair& pair = pairs_[key];
    dirty_.insert(key);
    // Only the first fixture pair fills in the details; points of further pieces are not added.
    if (pair.touching++ > 0) return;
    pair.a = a;
    pair.b = b;
    pair.bodyA = a->ownsBody_ ? nullptr : a->attachedTo_;
    pair.bodyB = b->ownsBody_ ? nullptr : b->attachedTo_;
    // Box2D begins a contact before solving it, so these are the velocities of approach, not those
    // after the bounce.
    pair.velocityA = fromB2(a->body_->GetLinearVelocity());
    pair.velocityB = fromB2(b->body_->GetLinearVelocity());
    pair.points.clear();
    if (key.trigger) return;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    // Box2D's normal runs from fixture A to fixture B and has to be turned round when the
    // colliders were swapped.
    Vector2 normal = fromB2(wm.normal) * (swap ? -1.0f : 1.0f);
    for (int32 i = 0; i < contact->GetManifold()->pointCount; ++i) pair.points.push_back({fromB2(wm.points[i]), normal});
}

void PhysicsWorld2D::endContact(b2Contact* contact) {
    Collider2D* a = colliderOf(contact->GetFixtureA());
    Collider2D* b = colliderOf(contact->GetFixtureB());
    if (b->instanceId() < a->instanceId()) std::swap(a, b);
    // The trigger flag comes from the fixtures, not from isTrigger, which may have changed since;
    // the end thus finds the key its begin used.
    PairKey key{a->instanceId(), b->instanceId(), contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()};
    auto it = pairs_.find(key);
    if (it == pairs_.end() || it->second.touching == 0) return;
    --it->second.touching;
    dirty_.insert(key);
}

void PhysicsWorld2D::dispatch(const Collider2D* only) {
    // The keys are copied because handlers may mark more pairs. Pairs that were not marked before
    // this call wait for a later one.
    std::vector<PairKey> keys;
    for (const PairKey& k : dirty_)
        if (!only || k.a == only->instanceId() || k.b == only->instanceId()) keys.push_back(k);
    for (const PairKey& k : keys) {
        dirty_.erase(k);
        auto it = pairs_.find(k);
        if (it == pairs_.end()) continue;
        bool touching = it->second.touching > 0;
        // Only the net change is reported. Fixtures rebuilt while touching end and begin again
        // before the next dispatch, which causes no exit and enter; a contact that began and ended
        // in between is dropped silently.
        if (touching == it->second.reported) {
            if (!touching) pairs_.erase(it);
            continue;
        }
        it->second.reported = touching;
        Pair copy = it->second;  // handlers may change the pairs
        if (!touching) pairs_.erase(it);
        deliver(copy, k.trigger, touching);
    }
}

void PhysicsWorld2D::deliver(const Pair& pair, bool trigger, bool enter) {
    auto side = [&](const Ref<Collider2D>& own, const Ref<Rigidbody2D>& ownBody, const Ref<Collider2D>& other,
                    const Ref<Rigidbody2D>& otherBody, Vector2 ownVelocity, Vector2 otherVelocity, float normalSign) {
        Collider2D* self = own.get();
        if (!self || !other) return;
        // Gathered as Refs before any handler runs, since one handler may destroy a later receiver
        // or the other collider; both are checked again before each call.
        std::vector<Ref<ContactReceiver2D>> receivers;
        auto collect = [&](GameObject& go) {
            if (go.isDestroying()) return;
            for (ContactReceiver2D* r : go.getComponents<ContactReceiver2D>()) receivers.emplace_back(r);
        };
        collect(self->gameObject());
        // The rigidbody's object hears of contacts on colliders of other objects attached to it,
        // but is not told twice when it holds the collider itself.
        if (Rigidbody2D* rb = ownBody.get(); rb && &rb->gameObject() != &self->gameObject()) collect(rb->gameObject());
        Collision2D collision;
        if (!trigger) {
            collision.collider = other;
            collision.ownCollider = own;
            collision.rigidbody = otherBody;
            collision.ownRigidbody = ownBody;
            if (enter) {
                // The other's velocity as seen from this side: falling at (0, -3) onto something
                // still gives (0, 3). An exit uses the current velocities instead and carries no
                // contact points.
                collision.relativeVelocity = otherVelocity - ownVelocity;
                for (const ContactPoint2D& p : pair.points) collision.contacts.push_back({p.point, p.normal * normalSign});
            } else {
                Vector2 vo = otherBody ? otherBody->velocity() : Vector2{};
                Vector2 vs = ownBody ? ownBody->velocity() : Vector2{};
                collision.relativeVelocity = vo - vs;
            }
        }
        for (auto& ref : receivers) {
            ContactReceiver2D* r = ref.get();
            Collider2D* o = other.get();
            if (!r || !o) continue;
            guarded(*r, [&] {
                if (trigger) enter ? r->onTriggerEnter2D(*o) : r->onTriggerExit2D(*o);
                else enter ? r->onCollisionEnter2D(collision) : r->onCollisionExit2D(collision);
            });
        }
    };
    // Box2D's normal runs from a to b; each side sees it pointing at itself.
    side(pair.a, pair.bodyA, pair.b, pair.bodyB, pair.velocityA, pair.velocityB, -1);
    side(pair.b, pair.bodyB, pair.a, pair.bodyA, pair.velocityB, pair.velocityA, 1);
}

}  // namespace engine
