/*
 * Flattens the UI tree below a canvas into a back-to-front list and draws that list through a
 * canvas-to-output map. The area comes from a camera's viewport or the screen and the scale from
 * the root canvas's scaler; the size and both maps derive from these two, so they agree with each
 * other. Nothing computed is kept here: each call walks the tree again. Enabling and disabling add
 * the canvas to the UI system and take it out.
 */
#include "engine/UI/Canvas.h"

#include "engine/Core/GameObject.h"
#include "engine/Platform/Screen.h"
#include "engine/Render/DrawContext.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UiSystem.h"

namespace engine {

REGISTER_COMPONENT(Canvas);

void Canvas::reflect(Fields<Canvas>& f) {
    f.base<Renderer>()
        .field("renderMode", &Canvas::renderMode)
        .field("worldCamera", &Canvas::worldCamera)
        .field("overrideSorting", &Canvas::overrideSorting);
}

bool Canvas::isRootCanvas() const {
    const Transform* parent = transform().parent();
    return !parent || !parent->gameObject().getComponentInParent<Canvas>();
}

const Canvas& Canvas::rootCanvas() const {
    const Canvas* root = this;
    // Goes on past the first canvas found, so the topmost one wins. With no canvas above, this one
    // is its own root.
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (const Canvas* c = t->gameObject().getComponent<Canvas>()) root = c;
    return *root;
}

// `as_const` picks the const overload; without it this function would call itself without end.
Canvas& Canvas::rootCanvas() { return const_cast<Canvas&>(std::as_const(*this).rootCanvas()); }

Camera* Canvas::camera() const {
    // Mode and camera are read from the root, so those set on a nested canvas have no effect. A
    // missing or inactive camera gives null, which makes the canvas draw as an overlay.
    const Canvas& root = rootCanvas();
    if (root.renderMode != CanvasRenderMode::ScreenSpaceCamera) return nullptr;
    Camera* cam = root.worldCamera.get();
    return cam && cam->isActiveAndEnabled() ? cam : nullptr;
}

// An overlay covers the main camera's viewport: the picture without its letterbox bars,
// so that a layout for 16:9 keeps its shape and stays on the picture on any screen.
const Camera* Canvas::areaCamera() const {
    if (Camera* cam = camera()) return cam;
    return Camera::main();
}

Rect Canvas::pixelRect() const {
    if (const Camera* cam = areaCamera()) return cam->pixelRect();
    return {0, 0, float(Screen::width()), float(Screen::height())};
}

float Canvas::scaleFactor() const {
    const Canvas& root = rootCanvas();
    // Only the root's scaler counts, so every canvas nested in one tree shares a single scale.
    const CanvasScaler* scaler = root.getComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1;
    Rect px = pixelRect();
    return scaler->factorFor({px.width, px.height});
}

Vector2 Canvas::size() const {
    Rect px = pixelRect();
    float s = scaleFactor();
    // An area of 1920 by 1080 pixels at a factor of 1.5 is 1280 by 720 canvas units.
    return {px.width / s, px.height / s};
}

Affine2D Canvas::canvasToScreen() const {
    Rect px = pixelRect();
    float s = scaleFactor();
    return {s, 0, 0, s, px.x, px.y};
}

std::vector<Canvas::Item> Canvas::items() const {
    std::vector<Item> out;
    if (!gameObject().activeInHierarchy()) return out;
    const Transform* parent = transform().parent();
    // Starts from the groups above the canvas only, because `collect` adds those on the object
    // itself. Including them here would apply them twice: an alpha of 0.5 would come out as 0.25.
    CanvasGroup::State above = parent ? CanvasGroup::stateOf(parent->gameObject()) : CanvasGroup::State{};
    collect(gameObject(), RectTransform::of(gameObject()), above, RectTransform::frameOf(gameObject()), out);
    return out;
}

// Adds an object's own graphics before going into its children, which puts children in front of
// their parent and later siblings in front of earlier ones.
void Canvas::collect(const GameObject& object, const RectTransform* rect, CanvasGroup::State above,
                     const RectTransform::Frame& frame, std::vector<Item>& out) const {
    const RectTransform::Parts* parts = rect ? &rect->parts() : nullptr;
    CanvasGroup::State here = parts ? above.under(parts->groups) : above.under(object);
    for (Graphic* g : parts ? parts->graphics : object.getComponents<Graphic>())
        if (g->enabled()) out.push_back({g, here, frame});
    for (const Transform* child : object.transform().children()) {
        const GameObject& c = child->gameObject();
        if (!c.activeSelf()) continue;
        const RectTransform* rt = RectTransform::of(c);
        const Canvas* nested = rt ? rt->parts().canvas : c.getComponent<Canvas>();
        // A disabled canvas hides its whole branch. One that overrides the sorting is left out
        // because it draws the branch as its own layer; listing it here too would draw it twice.
        if (nested && (!nested->enabled() || nested->overrideSorting)) continue;
        // An object without a rectangle hands on its parent's frame unchanged, so rectangles
        // further down are still placed in the nearest one above.
        collect(c, rt, here, rt ? rt->placeIn(frame) : frame, out);
    }
}

void Canvas::awake() {
    gameObject().getOrAddComponent<RectTransform>();
    UiSystem::of(world());
}

void Canvas::onEnable() { UiSystem::of(world()).addCanvas(*this); }

void Canvas::onDisable() {
    // Unlike enabling, this accepts that there may be no UI system to find.
    if (UiSystem* ui = UiSystem::find(world())) ui->removeCanvas(*this);
}

// A camera canvas draws in its own camera's pass only; the pass is recognised by the
// viewport and the map it was given, which are computed the same way.
bool Canvas::isPassOfMyCamera(const DrawContext& ctx) const {
    Camera* cam = camera();
    if (!cam) return false;
    Rect view = cam->outputRect(ctx.outputWidth(), ctx.outputHeight());
    if (!(view == ctx.viewport())) return false;
    Affine2D m = cam->worldToOutputPixels(ctx.outputWidth(), ctx.outputHeight());
    const Affine2D& p = ctx.worldToScreen();
    // Compared exactly, with no tolerance: if either side were computed by another formula,
    // rounding could make them differ and the canvas would drop out of its pass.
    return m.a == p.a && m.b == p.b && m.c == p.c && m.d == p.d && m.tx == p.tx && m.ty == p.ty;
}

Affine2D Canvas::canvasToOutput(const DrawContext& ctx) const {
    const Camera* cam = areaCamera();
    Rect view = cam ? cam->outputRect(ctx.outputWidth(), ctx.outputHeight())
                    : Rect{0, 0, float(ctx.outputWidth()), float(ctx.outputHeight())};
    Vector2 s = size();
    if (s.x <= 0 || s.y <= 0) return Affine2D::scale(0, 0);
    // The vertical scale is negative because canvas y grows upwards and output y downwards. For a
    // 400 by 300 canvas in an 800 by 600 view at the origin, (0, 0) maps to (0, 600) and (400,
    // 300) to (800, 0).
    return {view.width / s.x, 0, 0, -view.height / s.y, view.x, view.y + view.height};
}

void Canvas::draw(DrawContext& ctx) {
    // The graphics of a nested canvas without its own sorting are already in the items of the
    // layer above it.
    if (!drawsOwnLayer()) return;
    if (!drawsInScreenSpace() && !isPassOfMyCamera(ctx)) return;
    Affine2D toOutput = canvasToOutput(ctx);
    for (const Item& item : items()) {
        if (item.group.alpha <= 0) continue;
        item.graphic->drawGraphic(ctx, item.frame.rect, toOutput * item.frame.toCanvas, item.group.alpha);
    }
}

Bounds Canvas::bounds() const {
    Camera* cam = camera();
    if (!cam) return Renderer::bounds();
    // Two opposite corners of the viewport are taken into the world; their midpoint and half their
    // difference make the bounds.
    Rect px = pixelRect();
    Vector3 lo = cam->screenToWorldPoint({px.x, px.y, 0}), hi = cam->screenToWorldPoint({px.xMax(), px.yMax(), 0});
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

}  // namespace engine
