/*
 * Launches 2D bodies with a force of fixed size along a line, and wraps angles into one turn; the
 * object overload only finds the body and forwards.
 */
#include "framework/Common/Geom.h"

#include <cmath>
#include <stdexcept>

#include "engine/Physics/Rigidbody2D.h"

namespace OskUtils::Common {

void Geom::launchObj(engine::GameObject& object, engine::Vector2 launchPoint, engine::Vector2 target, float velocity) {
    auto* body = object.getComponent<engine::Rigidbody2D>();
    if (!body) throw std::invalid_argument("You can only launch an object with rigidbody2D!");
    launchObj(*body, launchPoint, target, velocity);
}

void Geom::launchObj(engine::Rigidbody2D& body, engine::Vector2 launchPoint, engine::Vector2 target, float velocity) {
    engine::Vector2 d = target - launchPoint;
    float length = d.magnitude();
    // Keeps the division below from running on a zero length. From (0, 0) to (3, 4) with velocity
    // 10 the length is 5 and the force (6, 8).
    if (length < 0.00001f) return;
    body.addForce(d / length * velocity);
}

float Geom::normalRotation(float degrees) {
    // fmod keeps the sign of its input: 725 gives 5, while -90 stays -90 and needs the turn added
    // below to become 270.
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360;
    // A tiny negative angle rounds up to 360.
    return a >= 360 ? 0 : a;
}

}  // namespace OskUtils::Common
