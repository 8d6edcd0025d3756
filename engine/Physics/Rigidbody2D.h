#pragma once
#include <array>
#include <utility>

#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "engine/Physics/TransformChain.h"
#include "engine/Scene/Fields.h"

class b2Body;

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
inline auto enumEntries(RigidbodyType2D) {
    return std::array{std::pair{"Dynamic", RigidbodyType2D::Dynamic}, std::pair{"Kinematic", RigidbodyType2D::Kinematic},
                      std::pair{"Static", RigidbodyType2D::Static}};
}

enum class ForceMode2D { Force, Impulse };

// A simulated body. Dynamic bodies fall and are pushed; kinematic ones move only by their
// velocity or their transform; static ones stay. The body writes its pose to the transform
// after every fixed step, and a transform moved by other code moves the body with it.
// Contacts need at least one dynamic body.
class Rigidbody2D : public Component {
public:
    static void reflect(Fields<Rigidbody2D>& f) {
        f.field("bodyType", &Rigidbody2D::bodyType_)
            .field("mass", &Rigidbody2D::mass_)
            .field("gravityScale", &Rigidbody2D::gravityScale_)
            .field("drag", &Rigidbody2D::drag_)
            .field("angularDrag", &Rigidbody2D::angularDrag_)
            .field("freezeRotation", &Rigidbody2D::freezeRotation_);
    }

    void onEnable() override;
    void onDisable() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void setBodyType(RigidbodyType2D type);
    float mass() const { return mass_; }
    void setMass(float mass);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);

    Vector2 velocity() const;
    void setVelocity(Vector2 v);
    float angularVelocity() const;  // degrees per second
    void setAngularVelocity(float degreesPerSecond);

    // A force lasts for the next fixed step; an impulse changes the velocity at once.
    void addForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void addTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    Vector2 position() const;
    void setPosition(Vector2 p);
    float rotation() const;  // degrees about the screen axis
    void setRotation(float degrees);

    bool isAwake() const;
    void wakeUp();

private:
    friend class PhysicsWorld2D;
    void applySettings();

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1;
    float gravityScale_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;

    b2Body* body_ = nullptr;  // kept by PhysicsWorld2D
    // The pose last written to or read from the transform, to see when other code moved it.
    Vector3 syncedPosition_;
    float syncedAngle_ = 0;
    TransformChain syncedChain_;
};

}  // namespace engine
