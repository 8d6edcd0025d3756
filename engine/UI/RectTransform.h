#pragma once
#include <array>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "engine/Render/Affine2D.h"
#include "engine/Scene/Fields.h"

namespace engine {

class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;

// The rectangle of a UI element inside its parent's rectangle. The anchors are
// fractions of the parent's rectangle (0,0 its bottom-left, 1,1 its top-right); the
// element is as large as the anchors are apart plus `sizeDelta`, and its pivot (a
// fraction of its own size) sits `anchoredPosition` away from the pivot's place between
// the anchors. Units are canvas units (reference pixels when the canvas scales).
// The object's Transform adds its scale and its turn around z, about the pivot; its
// position plays no part. Everything is derived on demand, so a change shows at once.
class RectTransform final : public Component {
public:
    static void reflect(Fields<RectTransform>& f);

    Vector2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(Vector2 v) { anchorMin_ = v; }
    Vector2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(Vector2 v) { anchorMax_ = v; }
    void setAnchors(Vector2 min, Vector2 max) { anchorMin_ = min, anchorMax_ = max; }
    Vector2 pivot() const { return pivot_; }
    void setPivot(Vector2 v) { pivot_ = v; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vector2 v) { sizeDelta_ = v; }
    // What tweens of a UI element move.
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void setAnchoredPosition(Vector2 v) { anchoredPosition_ = v; }

    // The element's rectangle in its own units: the pivot is the origin.
    Rect rect() const;
    Vector2 size() const;
    // Own units to canvas units (origin at the canvas's bottom-left corner).
    Affine2D localToCanvas() const;
    // Own units to screen pixels (origin at the bottom left, like the pointer).
    Affine2D localToScreen() const;
    // Bottom-left, top-left, top-right, bottom-right, in screen pixels.
    std::array<Vector2, 4> screenCorners() const;
    // The axis-aligned box around the element, in canvas units / screen pixels.
    Rect canvasRect() const;
    Rect screenRect() const;
    bool containsScreenPoint(Vector2 screen) const;
    // A screen point in own units; false when the element is squeezed to nothing.
    bool screenPointToLocal(Vector2 screen, Vector2& local) const;

    // The root canvas that places this element on the screen; null outside any canvas.
    Canvas* canvas() const;

    // The element's rectangle and the map from its units to the canvas's.
    struct Frame {
        Rect rect;           // in own units
        Affine2D toCanvas;   // own units to canvas units
    };
    Frame frame() const;
    // Laid out inside a parent's frame (a canvas lays out its whole tree in one pass).
    Frame placeIn(const Frame& parent) const;
    // The frame an object gives its children: a root canvas's area, its own rectangle, or
    // (without one) its parent's.
    static Frame frameOf(const GameObject& object);

    // The object's rectangle, if it has one (found by exact type, which is cheap).
    static const RectTransform* of(const GameObject& object);

    // The UI parts on this element's object, looked up once and again whenever the
    // object's components change (a canvas walks its tree every frame).
    struct Parts {
        std::vector<Graphic*> graphics;
        std::vector<CanvasGroup*> groups;
        Canvas* canvas = nullptr;
    };
    const Parts& parts() const;

private:
    mutable std::vector<const Component*> partsSeen_;
    mutable Parts parts_;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    Vector2 anchoredPosition_;
};

}  // namespace engine
