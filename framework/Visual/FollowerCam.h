#pragma once
#include <array>
#include <cstdint>
#include <utility>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/Fields.h"

namespace OskUtils::Visual {

// When the camera moves: every frame, every physics step, or every frame after all
// other per-frame work.
enum class FollowerCamUpdate : int32_t { UPDATE = 0, FIXED_UPDATE = 1, LATE_UPDATE = 2 };
inline auto enumEntries(FollowerCamUpdate) {
    return std::array{std::pair{"UPDATE", FollowerCamUpdate::UPDATE},
                      std::pair{"FIXED_UPDATE", FollowerCamUpdate::FIXED_UPDATE},
                      std::pair{"LATE_UPDATE", FollowerCamUpdate::LATE_UPDATE}};
}

// Moves its object (a camera) after a target, directly at a fixed offset or smoothly with
// a look-ahead in the direction the target runs, per axis and within limits. The camera's
// depth never changes.
class FollowerCam : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    bool followOnX = false, followOnY = false;
    bool constrainedOnX = false, constrainedOnY = false;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool useSmoothFollow = false, useOffsetForSmooth = false;
    float smoothing = 0.8f;  // seconds
    FollowerCamUpdate updateToUse = FollowerCamUpdate::UPDATE;

    // Run-time state.
    engine::Vector3 offset;  // camera − target at the start
    engine::Vector3 originalPosition;
    engine::Vector3 targetLastPostion;
    engine::Vector3 lookAheadPosition;
    engine::Vector3 currentVelocity;

    static void reflect(engine::Fields<FollowerCam>& f) {
        f.field("target", &FollowerCam::target)
            .field("followOnX", &FollowerCam::followOnX)
            .field("followOnY", &FollowerCam::followOnY)
            .field("constrainedOnX", &FollowerCam::constrainedOnX)
            .field("constrainedOnY", &FollowerCam::constrainedOnY)
            .field("minX", &FollowerCam::minX)
            .field("maxX", &FollowerCam::maxX)
            .field("minY", &FollowerCam::minY)
            .field("maxY", &FollowerCam::maxY)
            .field("useSmoothFollow", &FollowerCam::useSmoothFollow)
            .field("useOffsetForSmooth", &FollowerCam::useOffsetForSmooth)
            .field("smoothing", &FollowerCam::smoothing)
            .field("updateToUse", &FollowerCam::updateToUse);
    }

    // Takes the start position and the offset to the target again.
    void InitCamera();

    void start() override;
    void update() override;
    void fixedUpdate() override;
    void lateUpdate() override;

private:
    void follow(float dt);
    engine::Vector3 smoothStep(engine::Vector3 targetPosition, float dt);
};

}  // namespace OskUtils::Visual
