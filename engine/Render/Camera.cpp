/*
 * Converts points between world, viewport, screen and output pixels for an orthographic camera,
 * and finds the main camera. Every conversion starts from the viewport rectangle, scaled by the
 * screen or output size, and from the camera's position and rotation. Screen space has y up, while
 * output space for drawing has y down. Enabling and disabling maintain a list shared by all
 * cameras, which main() searches.
 */
#include "engine/Render/Camera.h"

#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/World.h"
#include "engine/Platform/Screen.h"
#include "engine/Scene/ComponentRegistry.h"

namespace engine {

REGISTER_COMPONENT(Camera);

void Camera::reflect(Fields<Camera>& f) {
    f.field("orthographicSize", &Camera::orthographicSize)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("clearBackground", &Camera::clearBackground)
        .field("rect", &Camera::rect)
        .field("depth", &Camera::depth);
}

namespace {
// In the order they were enabled; handles, so a world torn down leaves nothing dangling.
std::vector<Ref<Camera>>& enabledCameras() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}
}  // namespace

void Camera::onEnable() { enabledCameras().emplace_back(*this); }

void Camera::onDisable() {
    // Handles to cameras already gone are dropped on the way.
    std::erase_if(enabledCameras(), [this](const Ref<Camera>& c) { return !c || c.get() == this; });
}

Camera* Camera::main() {
    if (!World::exists()) return nullptr;
    auto& cameras = enabledCameras();
    // Removing dead handles first lets the loop use each pointer without a null check.
    std::erase_if(cameras, [](const Ref<Camera>& c) { return !c; });
    World& current = World::current();
    Camera* first = nullptr;
    for (const Ref<Camera>& ref : cameras) {
        Camera* c = ref.get();
        // The list spans worlds, so cameras of another world are passed over.
        if (&c->world() != &current || !c->isActiveAndEnabled()) continue;
        if (c->gameObject().tag() == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

Rect Camera::pixelRect() const {
    float w = float(Screen::width()), h = float(Screen::height());
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::aspect() const {
    Rect p = pixelRect();
    return p.height > 0 ? p.width / p.height : 1.0f;
}

Vector3 Camera::screenToViewportPoint(Vector3 s) const {
    Rect p = pixelRect();
    // A viewport without width or height gives 0 instead of dividing by zero.
    return {p.width > 0 ? (s.x - p.x) / p.width : 0, p.height > 0 ? (s.y - p.y) / p.height : 0, s.z};
}

Vector3 Camera::viewportToScreenPoint(Vector3 v) const {
    Rect p = pixelRect();
    return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

Vector3 Camera::screenToWorldPoint(Vector3 screen) const {
    Vector3 v = screenToViewportPoint(screen);
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    // Viewport 0..1 becomes -1..1 around the view's centre. On a full 1920 x 1080 screen with size
    // 5.4, the point (1920, 540) is (1, 0.5) in the viewport and (9.6, 0) in camera space.
    Vector3 local{(v.x * 2 - 1) * halfW, (v.y * 2 - 1) * halfH, screen.z};
    return transform().position() + transform().rotation() * local;
}

Vector3 Camera::worldToScreenPoint(Vector3 world) const {
    // Undoes screenToWorldPoint in reverse order: first the position is taken off, then the
    // rotation.
    Vector3 local = transform().rotation().inverse() * (world - transform().position());
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    Vector3 v{halfW > 0 ? (local.x / halfW + 1) / 2 : 0, halfH > 0 ? (local.y / halfH + 1) / 2 : 0, local.z};
    return viewportToScreenPoint(v);
}

Ray Camera::screenPointToRay(Vector3 screen) const {
    // With z at 0 the ray starts on the camera's plane, whatever depth the caller passed.
    screen.z = 0;
    return {screenToWorldPoint(screen), transform().rotation() * Vector3{0, 0, 1}};
}

Rect Camera::letterboxRect(float w, float h, float targetAspect) {
    if (w <= 0 || h <= 0 || targetAspect <= 0) return {0, 0, 1, 1};
    // r compares the screen's aspect with the target's. For 2560 x 1080 and 16:9 it is 1.333, so
    // the width is 0.75 with bars of 0.125; for 1280 x 1024 it is 0.703, so the height is 0.703
    // with bars of about 0.148.
    float r = (w / h) / targetAspect;
    if (r >= 1) return {(1 - 1 / r) / 2, 0, 1 / r, 1};
    return {0, (1 - r) / 2, 1, r};
}

// Computed once from the present size, so it must be called again after the screen changes.
void Camera::fitAspect(float targetAspect) { rect = letterboxRect(float(Screen::width()), float(Screen::height()), targetAspect); }

Rect Camera::outputRect(int ow, int oh) const {
    float w = float(ow), h = float(oh);
    // The viewport's top edge, measured from below, becomes its y from above: on a 1080 high
    // output, a viewport covering the lower half starts at 540.
    return {rect.x * w, h - (rect.y + rect.height) * h, rect.width * w, rect.height * h};
}

Affine2D Camera::worldToOutputPixels(int ow, int oh) const {
    Rect v = outputRect(ow, oh);
    // Pixels per world unit: 1080 pixels over 2 x 5.4 units gives 100. Width uses the same factor,
    // so the picture is not stretched.
    float ppu = orthographicSize > 0 ? v.height / (2 * orthographicSize) : 1;
    // World to camera-local (position and turn), then local units to pixels, y down.
    Quaternion inv = transform().rotation().inverse();
    // The turned x and y axes form the map's columns. World z has no place in a 2D map, so points
    // are taken as lying at z = 0.
    Vector3 ex = inv * Vector3{1, 0, 0}, ey = inv * Vector3{0, 1, 0};
    Vector3 t = inv * (-transform().position());
    Affine2D toLocal{ex.x, ex.y, ey.x, ey.y, t.x, t.y};
    // The camera's position lands on the viewport's centre, and the negative scale turns y
    // downwards.
    Affine2D toPixels{ppu, 0, 0, -ppu, v.x + v.width / 2, v.y + v.height / 2};
    return toPixels * toLocal;
}

}  // namespace engine
