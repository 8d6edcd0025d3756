/*
 * Keeps the component's settings and its Box2D body in step. The fields hold the wanted values
 * whether or not a body exists, and each setter stores its value and then pushes the whole set
 * through applySettings. Without a body, forces and velocity changes are dropped and velocities
 * read as zero, while position and rotation are read from the transform. Moves take the opposite
 * road: they are written to the transform first, and the physics world is then asked to sync.
 */
#include "engine/Physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/Core/GameObject.h"
#include "engine/Physics/PhysicsWorld2D.h"
#include "engine/Physics/Pose2D.h"
#include "engine/Scene/ComponentRegistry.h"

namespace engine {

REGISTER_COMPONENT(Rigidbody2D);

namespace {
b2BodyType toBox2d(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        case RigidbodyType2D::Dynamic: break;
    }
    // Dynamic leaves the switch by its break, so a value outside the enum also ends up as a
    // dynamic body.
    return b2_dynamicBody;
}
}  // namespace

void Rigidbody2D::onEnable() { PhysicsWorld2D::of(world()).addBody(*this); }

void Rigidbody2D::onDisable() {
    if (PhysicsWorld2D* physics = PhysicsWorld2D::find(world())) physics->removeBody(*this);
}

void Rigidbody2D::applySettings() {
    if (!body_) return;
    if (body_->GetType() != toBox2d(bodyType_)) body_->SetType(toBox2d(bodyType_));
    body_->SetGravityScale(gravityScale_);
    body_->SetLinearDamping(drag_);
    body_->SetAngularDamping(angularDrag_);
    body_->SetFixedRotation(freezeRotation_);
    // Has to stay last: SetType and SetFixedRotation make Box2D work out the mass data again from
    // the fixtures, which would undo a mass set before them.
    if (PhysicsWorld2D* physics = PhysicsWorld2D::find(world())) physics->updateMass(*this);
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    bodyType_ = type;
    applySettings();
}
void Rigidbody2D::setMass(float mass) {
    // Keeps the mass above zero: 0, -2 and NaN all fail the comparison and are stored as 0.0001.
    mass_ = mass > 0 ? mass : 0.0001f;
    applySettings();
}
void Rigidbody2D::setGravityScale(float scale) {
    gravityScale_ = scale;
    applySettings();
}
void Rigidbody2D::setDrag(float drag) {
    drag_ = drag < 0 ? 0 : drag;
    applySettings();
}
void Rigidbody2D::setAngularDrag(float drag) {
    angularDrag_ = drag < 0 ? 0 : drag;
    applySettings();
}
void Rigidbody2D::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    applySettings();
}

Vector2 Rigidbody2D::velocity() const {
    if (!body_) return {};
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vector2 v) {
    if (body_) body_->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * RAD2DEG : 0; }

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (body_) body_->SetAngularVelocity(degreesPerSecond * DEG2RAD);
}

void Rigidbody2D::addForce(Vector2 force, ForceMode2D mode) {
    if (!body_) return;
    // On a dynamic body of mass 2, an impulse of 6 adds 3 to the velocity at once, while a force
    // of 6 accelerates it by 3 per second during the next step. The true flag wakes a sleeping
    // body, which would otherwise ignore the push.
    if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    else body_->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::addTorque(float torque, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse) body_->ApplyAngularImpulse(torque, true);
    else body_->ApplyTorque(torque, true);
}

Vector2 Rigidbody2D::position() const {
    if (!body_) return Pose2D::of(transform()).position;
    b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

void Rigidbody2D::setPosition(Vector2 p) {
    Vector3 now = transform().position();
    // Only x and y come from the caller; the depth is kept.
    transform().setPosition({p.x, p.y, now.z});
    if (PhysicsWorld2D* physics = PhysicsWorld2D::find(world())) physics->syncTransforms();
}

float Rigidbody2D::rotation() const {
    // Box2D does not wrap its angle, so a body can read 720 after two turns, whereas the fallback
    // comes from atan2 and stays within -180 to 180.
    return (body_ ? body_->GetAngle() : Pose2D::of(transform()).angle) * RAD2DEG;
}

void Rigidbody2D::setRotation(float degrees) {
    Vector3 e = transform().eulerAngles();
    e.z = degrees;
    transform().setEulerAngles(e);
    if (PhysicsWorld2D* physics = PhysicsWorld2D::find(world())) physics->syncTransforms();
}

bool Rigidbody2D::isAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::wakeUp() {
    if (body_) body_->SetAwake(true);
}

}  // namespace engine
