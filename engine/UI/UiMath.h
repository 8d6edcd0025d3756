#pragma once
#include <cmath>

#include "engine/Core/Math.h"
#include "engine/Render/Affine2D.h"

namespace engine::UiMath {

// A turn by `degrees` counter-clockwise.
inline Affine2D rotation(float degrees) {
    float r = degrees * DEG2RAD, c = std::cos(r), s = std::sin(r);
    return {c, s, -s, c, 0, 0};
}

// The map back; false when it has none (a zero scale).
inline bool invert(const Affine2D& m, Affine2D& out) {
    float det = m.determinant();
    if (std::abs(det) < 1e-12f) return false;
    out = {m.d / det, -m.b / det, -m.c / det, m.a / det, (m.c * m.ty - m.d * m.tx) / det, (m.b * m.tx - m.a * m.ty) / det};
    return true;
}

// The axis-aligned box around a rectangle's image.
inline Rect boundsOf(const Affine2D& m, const Rect& r) {
    Vector2 p[4] = {m.apply({r.x, r.y}), m.apply({r.x, r.yMax()}), m.apply({r.xMax(), r.yMax()}), m.apply({r.xMax(), r.y})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vector2& q : p) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Inclusive on every edge, so that a point on the shared border of two widgets hits both
// and the one drawn on top wins.
inline bool contains(const Rect& r, Vector2 p) {
    float x0 = std::min(r.x, r.xMax()), x1 = std::max(r.x, r.xMax());
    float y0 = std::min(r.y, r.yMax()), y1 = std::max(r.y, r.yMax());
    return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
}

}  // namespace engine::UiMath
