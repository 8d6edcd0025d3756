#pragma once
#include "engine/Core/Math.h"
#include "engine/Core/Matrix.h"

namespace engine {

// A 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty). Drawing composes these from
// local coordinates to screen pixels.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2D translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine2D scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // The x/y part of a 3D transform (the screen plane).
    static Affine2D fromMatrix(const Matrix4x4& m) {
        return {m.at(0, 0), m.at(1, 0), m.at(0, 1), m.at(1, 1), m.at(0, 3), m.at(1, 3)};
    }

    Vector2 apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 applyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // this ∘ o: first o, then this.
    Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    float determinant() const { return a * d - b * c; }
    // Length of the image of a unit vertical step: how many output units one input unit
    // of height becomes.
    float verticalScale() const { return std::sqrt(c * c + d * d); }
    float horizontalScale() const { return std::sqrt(a * a + b * b); }
};

}  // namespace engine
