/*
 * Stores an affine transform that starts as identity and is read and written by row and column.
 */
#pragma once
#include "engine/Core/Math.h"

namespace engine {

// Column-major 4x4 matrix for affine transforms.
struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    // Columns are contiguous: at(1, 3) is m[13], and the translation sits in m[12] to m[14].
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 trs(Vector3 t, Quaternion r, Vector3 s);
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 multiplyPoint(Vector3 p) const;
    Vector3 multiplyVector(Vector3 v) const;
    Matrix4x4 inverse() const;
};

}  // namespace engine
