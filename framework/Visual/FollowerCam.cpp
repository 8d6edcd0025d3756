/*
 * Moves the camera after its target from whichever one of the three update callbacks matches
 * updateToUse. Each passes the time step of its own clock to follow, which takes either target
 * plus offset or the result of smoothStep, then applies the axis locks and limits. InitCamera has
 * to run first, as it records the offset and the start position that locked axes and the depth
 * return to. The target's last position and the spring velocity carry over from one step to the
 * next.
 */
#include "framework/Visual/FollowerCam.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Scene/ComponentRegistry.h"

namespace OskUtils::Visual {

REGISTER_COMPONENT(FollowerCam);

namespace {
constexpr float lookAheadDistance = 2;
constexpr float lookAheadThreshold = 0.1f;
constexpr float lookAheadReturnSpeed = 0.7f;

// A critically damped spring towards `to` that takes about `smoothTime` seconds.
float dampTowards(float from, float to, float& velocity, float smoothTime, float dt) {
    // Keeps the division below finite when the smoothing time is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = from - to;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = to + (change + temp) * decay;
    // No overshoot: arriving stops the spring.
    if ((to - from > 0) == (result > to)) {
        result = to;
        velocity = 0;
    }
    return result;
}

// Limits from scene data: a minimum above the maximum wins.
float limit(float v, float lo, float hi) { return std::max(lo, std::min(v, hi)); }

engine::Vector3 moveTowards(engine::Vector3 from, engine::Vector3 to, float maxDistance) {
    engine::Vector3 d = to - from;
    float length = d.magnitude();
    // The zero test guards the division below when maxDistance is negative.
    if (length <= maxDistance || length == 0) return to;
    return from + d / length * maxDistance;
}
}  // namespace

void FollowerCam::InitCamera() {
    originalPosition = transform().position();
    if (!target) return;
    engine::Vector3 t = target->transform().position();
    offset = originalPosition - t;
    // Without this the first smooth step would take the target's distance from the origin for a
    // sudden run and look ahead.
    targetLastPostion = t;
}

void FollowerCam::start() { InitCamera(); }

void FollowerCam::update() {
    if (updateToUse == FollowerCamUpdate::UPDATE) follow(float(engine::Time::deltaTime()));
}

void FollowerCam::fixedUpdate() {
    if (updateToUse == FollowerCamUpdate::FIXED_UPDATE) follow(float(engine::Time::fixedDeltaTime()));
}

void FollowerCam::lateUpdate() {
    if (updateToUse == FollowerCamUpdate::LATE_UPDATE) follow(float(engine::Time::deltaTime()));
}

engine::Vector3 FollowerCam::smoothStep(engine::Vector3 targetPosition, float dt) {
    engine::Vector3 aim = useOffsetForSmooth ? targetPosition + offset : targetPosition;
    float dx = targetPosition.x - targetLastPostion.x;
    // The threshold applies to the distance per step, not per second: at 50 steps a second the
    // target must exceed 5 units a second. Below that the 2-unit lead shrinks by 0.7 units a
    // second and is gone after about 2.9 seconds.
    if (std::abs(dx) > lookAheadThreshold) lookAheadPosition = {lookAheadDistance * (dx > 0 ? 1.0f : -1.0f), 0, 0};
    else lookAheadPosition = moveTowards(lookAheadPosition, {}, lookAheadReturnSpeed * dt);
    engine::Vector3 position = transform().position();
    engine::Vector3 forward = transform().transformDirection({0, 0, 1});
    float dz = position.z - aim.z;
    // With an unrotated camera, forward is (0, 0, 1) and the wanted z comes out as the camera's
    // present z.
    engine::Vector3 wanted = aim + lookAheadPosition + forward * dz;
    return {dampTowards(position.x, wanted.x, currentVelocity.x, smoothing, dt),
            dampTowards(position.y, wanted.y, currentVelocity.y, smoothing, dt),
            dampTowards(position.z, wanted.z, currentVelocity.z, smoothing, dt)};
}

void FollowerCam::follow(float dt) {
    if ((!followOnX && !followOnY) || !target) return;
    engine::Vector3 targetPosition = target->transform().position();
    engine::Vector3 p = useSmoothFollow ? smoothStep(targetPosition, dt) : targetPosition + offset;
    // Limits apply only to a followed axis; a locked one returns to its start value even if that
    // lies outside them.
    if (!followOnX) p.x = originalPosition.x;
    else if (constrainedOnX) p.x = limit(p.x, minX, maxX);
    if (!followOnY) p.y = originalPosition.y;
    else if (constrainedOnY) p.y = limit(p.y, minY, maxY);
    p.z = originalPosition.z;
    transform().setPosition(p);
    // Stored after smoothStep has used the previous value, and in direct mode too, so that
    // switching to smooth following sees no false jump.
    targetLastPostion = targetPosition;
}

}  // namespace OskUtils::Visual
