#pragma once
#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "engine/Platform/Screen.h"
#include "engine/Render/Affine2D.h"
#include "engine/Render/Ray.h"
#include "engine/Render/Sprite.h"
#include "engine/Scene/Fields.h"

namespace engine {

// An orthographic camera looking along +z. It shows 2 x orthographicSize world units
// of height (5.4 for the 1920 x 1080 picture at 100 pixels per unit) in its viewport,
// a rectangle of the screen in 0..1 units from the bottom-left corner. Screen points
// are pixels from the bottom-left corner, like the input's pointer position.
class Camera : public Component {
public:
    static constexpr int drawRole = 2;
    static constexpr float referenceHalfHeight = Screen::referenceHeight / 2 / Sprite::defaultPixelsPerUnit;

    float orthographicSize = referenceHalfHeight;
    Color backgroundColor = Color::black();
    bool clearBackground = true;
    Rect rect{0, 0, 1, 1};
    float depth = 0;  // cameras draw in increasing depth

    static void reflect(Fields<Camera>& f);
    void onEnable() override;
    void onDisable() override;

    // The enabled camera tagged "MainCamera", else the first one enabled; null if none.
    // Looks only at the enabled cameras, not at every object.
    static Camera* main();

    // The viewport in screen pixels (bottom-left origin) and its aspect (width / height).
    Rect pixelRect() const;
    float aspect() const;
    int pixelWidth() const { return int(pixelRect().width); }
    int pixelHeight() const { return int(pixelRect().height); }

    // z of a screen point is the distance in front of the camera.
    Vector3 screenToWorldPoint(Vector3 screen) const;
    Vector3 worldToScreenPoint(Vector3 world) const;
    Vector3 screenToViewportPoint(Vector3 screen) const;
    Vector3 viewportToScreenPoint(Vector3 viewport) const;
    Vector3 viewportToWorldPoint(Vector3 viewport) const { return screenToWorldPoint(viewportToScreenPoint(viewport)); }
    Vector3 worldToViewportPoint(Vector3 world) const { return screenToViewportPoint(worldToScreenPoint(world)); }
    // Starts on the camera's plane and runs along its view direction.
    Ray screenPointToRay(Vector3 screen) const;

    // The viewport that shows a picture of `targetAspect` undistorted and centred on a
    // screen of the given size: bars left and right on wider screens, top and bottom on
    // narrower ones.
    static Rect letterboxRect(float screenWidth, float screenHeight, float targetAspect);
    // Applies letterboxRect for the current screen.
    void fitAspect(float targetAspect);

    // World units to output pixels from the top-left corner, for drawing.
    Affine2D worldToOutputPixels(int outputWidth, int outputHeight) const;
    // The viewport in output pixels from the top-left corner.
    Rect outputRect(int outputWidth, int outputHeight) const;
};

}  // namespace engine
