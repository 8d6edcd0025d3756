#pragma once
#include "engine/Core/Math.h"
#include "engine/Core/Transform.h"

namespace OskUtils::Common {

// Turns the object about the screen axis so that its x axis points at the target.
void LookAt2D(engine::Transform& t, const engine::Transform& target);
void LookAt2D(engine::Transform& t, engine::Vector3 point);
// That rotation as Euler angles in degrees, each within 0..360.
engine::Vector3 GetLookRotaion2D(const engine::Transform& t, const engine::Transform& target);
engine::Vector3 GetLookRotaion2D(const engine::Transform& t, engine::Vector3 point);

// The turn about the screen axis (degrees), keeping the other two angles.
void set2DRotation(engine::Transform& t, float degrees);
void setLocal2DRotation(engine::Transform& t, float degrees);
float get2DRotation(const engine::Transform& t);

// One world coordinate, keeping the others.
void setX(engine::Transform& t, float x);
void setY(engine::Transform& t, float y);

}  // namespace OskUtils::Common
