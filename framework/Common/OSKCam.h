#pragma once
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/Render/Camera.h"
#include "engine/Scene/Fields.h"

namespace OskUtils::Common {

// The scene's main camera: keeps the 16:9 picture undistorted on any screen (black bars
// at the sides or at top and bottom) and is where everyone gets the pointer and the camera.
class OSKCam : public engine::Component {
public:
    static engine::Ref<OSKCam> Instance;  // the last one that woke

    engine::Ref<engine::Camera> attachedCamera;
    float targetaspect = 16.0f / 9.0f;
    bool levelLoadRequested = false;

    static void reflect(engine::Fields<OSKCam>& f) {
        f.field("targetaspect", &OSKCam::targetaspect).field("levelLoadRequested", &OSKCam::levelLoadRequested);
    }

    // The pointer in screen pixels from the bottom-left corner.
    static engine::Vector3 mousePosition();
    // The pointer in scene coordinates on the camera's picture plane (z 0 in front of it).
    engine::Vector3 mouseWorldPosition() const;

    // Fits the viewport to the current screen, or to a screen of that size.
    void updateAspect();
    void updateAspect(int width, int height);

    void awake() override;

private:
    engine::Routine followScreen();
};

}  // namespace OskUtils::Common
