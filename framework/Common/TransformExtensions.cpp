/*
 * Two-dimensional helpers over the engine's transforms, working in degrees about the z axis. Both
 * look functions share lookAngle(); the setters read the current vector, replace one component and
 * write it back.
 */
#include "framework/Common/TransformExtensions.h"

#include <cmath>

#include "framework/Common/Geom.h"

namespace OskUtils::Common {

namespace {
// Only x and y count; depth is ignored. atan2 yields -180 to 180: from (0, 0) to a point at (0,
// -1) it is -90, and when both positions coincide it is 0.
float lookAngle(const engine::Transform& t, engine::Vector3 point) {
    engine::Vector3 d = point - t.position();
    return std::atan2(d.y, d.x) * engine::RAD2DEG;
}
}  // namespace

void LookAt2D(engine::Transform& t, const engine::Transform& target) { LookAt2D(t, target.position()); }

void LookAt2D(engine::Transform& t, engine::Vector3 point) {
    // Sets x and y rotation to zero, so any tilt is lost, unlike set2DRotation().
    t.setRotation(engine::Quaternion::euler({0, 0, lookAngle(t, point)}));
}

engine::Vector3 GetLookRotaion2D(const engine::Transform& t, const engine::Transform& target) {
    return GetLookRotaion2D(t, target.position());
}

engine::Vector3 GetLookRotaion2D(const engine::Transform& t, engine::Vector3 point) {
    // Brings the raw angle into the range the header promises, so -90 becomes 270.
    return {0, 0, Geom::normalRotation(lookAngle(t, point))};
}

void set2DRotation(engine::Transform& t, float degrees) {
    engine::Vector3 e = t.eulerAngles();
    t.setEulerAngles({e.x, e.y, degrees});
}

void setLocal2DRotation(engine::Transform& t, float degrees) {
    engine::Vector3 e = t.localEulerAngles();
    t.setLocalEulerAngles({e.x, e.y, degrees});
}

float get2DRotation(const engine::Transform& t) { return t.eulerAngles().z; }

void setX(engine::Transform& t, float x) {
    engine::Vector3 p = t.position();
    t.setPosition({x, p.y, p.z});
}

void setY(engine::Transform& t, float y) {
    engine::Vector3 p = t.position();
    t.setPosition({p.x, y, p.z});
}

}  // namespace OskUtils::Common
