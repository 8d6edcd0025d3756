/*
 * Turns anchors, pivot and offsets into a rectangle and a map to canvas units. frame() climbs
 * through frameOf() to the root canvas, and the elements on the way back down apply placeIn(); the
 * size, corner, box and hit queries derive from that result. The layout is not stored, so a query
 * costs a walk up the parents. parts() does keep a cache, of the object's UI components, and
 * checks it on each call.
 */
#include "engine/UI/RectTransform.h"

#include "engine/Core/GameObject.h"
#include "engine/Scene/ComponentRegistry.h"
#include <typeinfo>

#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/UiMath.h"

namespace engine {

REGISTER_COMPONENT(RectTransform);

void RectTransform::reflect(Fields<RectTransform>& f) {
    f.field("anchorMin", &RectTransform::anchorMin_)
        .field("anchorMax", &RectTransform::anchorMax_)
        .field("pivot", &RectTransform::pivot_)
        .field("sizeDelta", &RectTransform::sizeDelta_)
        .field("anchoredPosition", &RectTransform::anchoredPosition_);
}

// The frame children are laid out in: a root canvas fills its screen area; any other
// object is framed by its own rectangle, or passes its parent's frame on when it has none.
RectTransform::Frame RectTransform::frameOf(const GameObject& object) {
    if (const Canvas* c = object.getComponent<Canvas>(); c && c->isRootCanvas()) {
        Vector2 s = c->size();
        return {{0, 0, s.x, s.y}, Affine2D{}};
    }
    if (const RectTransform* rt = object.getComponent<RectTransform>()) return rt->frame();
    if (const Transform* parent = object.transform().parent()) return frameOf(parent->gameObject());
    return {{0, 0, 0, 0}, Affine2D{}};
}

RectTransform::Frame RectTransform::frame() const {
    // A root canvas takes its area from the canvas, so its own anchors, pivot and size are
    // ignored.
    if (const Canvas* c = getComponent<Canvas>(); c && c->isRootCanvas()) return frameOf(gameObject());
    const Transform* parentTransform = transform().parent();
    // Without a parent the frame is an empty rectangle at the origin, which leaves sizeDelta as
    // the whole size.
    return placeIn(parentTransform ? frameOf(parentTransform->gameObject()) : Frame{{0, 0, 0, 0}, Affine2D{}});
}

RectTransform::Frame RectTransform::placeIn(const Frame& parent) const {
    const Rect& p = parent.rect;
    // The parent's rectangle has its origin at the parent's pivot, so its x and y are often
    // negative and must be added in.
    Vector2 lo{p.x + anchorMin_.x * p.width, p.y + anchorMin_.y * p.height};
    Vector2 hi{p.x + anchorMax_.x * p.width, p.y + anchorMax_.y * p.height};
    // Anchors 0,0 to 1,1 in an 800x600 parent with sizeDelta -20,-20 give 780x580; with equal
    // anchors the size is sizeDelta alone.
    Vector2 size = (hi - lo) + sizeDelta_;
    Vector2 at{lo.x + (hi.x - lo.x) * pivot_.x + anchoredPosition_.x, lo.y + (hi.y - lo.y) * pivot_.y + anchoredPosition_.y};
    Vector3 scale = transform().localScale();
    float turn = transform().localEulerAngles().z;
    // The rightmost map applies first: scale, then turn, then move. As the pivot is the local
    // origin, both scale and turn happen about it.
    Affine2D place = Affine2D::translation(at.x, at.y) * UiMath::rotation(turn) * Affine2D::scale(scale.x, scale.y);
    // Scale goes into the map only, so the rectangle and size() stay unscaled. A centred pivot on
    // 780x580 gives a rectangle starting at -390,-290.
    return {{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y}, parent.toCanvas * place};
}

Rect RectTransform::rect() const { return frame().rect; }

Vector2 RectTransform::size() const {
    Rect r = rect();
    return {r.width, r.height};
}

Affine2D RectTransform::localToCanvas() const { return frame().toCanvas; }

Affine2D RectTransform::localToScreen() const {
    Canvas* c = canvas();
    // Outside any canvas the canvas units are returned as they are.
    return c ? c->canvasToScreen() * localToCanvas() : localToCanvas();
}

std::array<Vector2, 4> RectTransform::screenCorners() const {
    Frame f = frame();
    Affine2D m = canvas() ? canvas()->canvasToScreen() * f.toCanvas : f.toCanvas;
    const Rect& r = f.rect;
    return {m.apply({r.x, r.y}), m.apply({r.x, r.yMax()}), m.apply({r.xMax(), r.yMax()}), m.apply({r.xMax(), r.y})};
}

Rect RectTransform::canvasRect() const {
    Frame f = frame();
    return UiMath::boundsOf(f.toCanvas, f.rect);
}

Rect RectTransform::screenRect() const { return UiMath::boundsOf(localToScreen(), rect()); }

bool RectTransform::screenPointToLocal(Vector2 screen, Vector2& local) const {
    Affine2D back;
    // When the map cannot be inverted, `local` is left untouched.
    if (!UiMath::invert(localToScreen(), back)) return false;
    local = back.apply(screen);
    return true;
}

bool RectTransform::containsScreenPoint(Vector2 screen) const {
    Vector2 local;
    return screenPointToLocal(screen, local) && UiMath::contains(rect(), local);
}

const RectTransform* RectTransform::of(const GameObject& object) {
    // The class is final, so the exact type test misses no subclass. One being destroyed counts as
    // absent.
    for (const auto& c : object.components())
        if (typeid(*c) == typeid(RectTransform) && !c->isDestroying()) return static_cast<const RectTransform*>(c.get());
    return nullptr;
}

const RectTransform::Parts& RectTransform::parts() const {
    const auto& components = gameObject().components();
    // A component being destroyed is recorded as null, so the start of its destruction already
    // makes the lists differ and forces a rebuild.
    auto seenAs = [](const Component* c) { return c->isDestroying() ? nullptr : c; };
    bool same = components.size() == partsSeen_.size();
    // Order matters too: the same components in another order are collected again.
    for (size_t i = 0; same && i < components.size(); ++i) same = partsSeen_[i] == seenAs(components[i].get());
    if (same) return parts_;
    partsSeen_.clear();
    parts_ = {};
    for (const auto& c : components) {
        partsSeen_.push_back(seenAs(c.get()));
        if (c->isDestroying()) continue;
        // Graphics and groups keep component order, while only the first canvas is kept. The
        // pointers are not owned, and a later rebuild changes the returned object in place.
        if (auto* g = dynamic_cast<Graphic*>(c.get())) parts_.graphics.push_back(g);
        else if (auto* group = dynamic_cast<CanvasGroup*>(c.get())) parts_.groups.push_back(group);
        else if (auto* canvas = dynamic_cast<Canvas*>(c.get()); canvas && !parts_.canvas) parts_.canvas = canvas;
    }
    return parts_;
}

Canvas* RectTransform::canvas() const {
    Canvas* c = getComponentInParent<Canvas>();
    // The nearest canvas may be nested, so the answer goes on to its root.
    return c ? &c->rootCanvas() : nullptr;
}

}  // namespace engine
