#pragma once
#include "engine/Core/GameObject.h"
#include "engine/Core/Math.h"

namespace engine {
class Rigidbody2D;
}

namespace OskUtils::Common {

// Small geometry for games.
class Geom {
public:
    // Pushes the body with a force of `velocity` from the launch point towards the target
    // (nothing when the two are closer than 0.00001). An object without a 2D body throws
    // std::invalid_argument "You can only launch an object with rigidbody2D!".
    static void launchObj(engine::GameObject& object, engine::Vector2 launchPoint, engine::Vector2 target, float velocity);
    static void launchObj(engine::Rigidbody2D& body, engine::Vector2 launchPoint, engine::Vector2 target, float velocity);

    // The angle within 0 <= a < 360.
    static float normalRotation(float degrees);
    static engine::Vector3 getMidPont(engine::Vector3 p1, engine::Vector3 p2) { return (p1 + p2) / 2; }
};

}  // namespace OskUtils::Common
