#pragma once
#include "engine/Core/Math.h"

// Value arithmetic for tweens. The blend a·(1−t) + b·t lands exactly on a at 0 and on b
// at 1, so that a tween ends exactly where it was sent.
namespace engine::tweenmath {

inline float blend(float a, float b, float t) { return a * (1 - t) + b * t; }
inline Vector2 blend(Vector2 a, Vector2 b, float t) { return {blend(a.x, b.x, t), blend(a.y, b.y, t)}; }
inline Vector3 blend(Vector3 a, Vector3 b, float t) { return {blend(a.x, b.x, t), blend(a.y, b.y, t), blend(a.z, b.z, t)}; }
inline Color blend(Color a, Color b, float t) {
    return {blend(a.r, b.r, t), blend(a.g, b.g, t), blend(a.b, b.b, t), blend(a.a, b.a, t)};
}

inline float plus(float a, float b) { return a + b; }
inline Vector2 plus(Vector2 a, Vector2 b) { return a + b; }
inline Vector3 plus(Vector3 a, Vector3 b) { return a + b; }
inline Color plus(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

inline float minus(float a, float b) { return a - b; }
inline Vector2 minus(Vector2 a, Vector2 b) { return a - b; }
inline Vector3 minus(Vector3 a, Vector3 b) { return a - b; }
inline Color minus(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }

inline float times(float a, float k) { return a * k; }
inline Vector2 times(Vector2 a, float k) { return a * k; }
inline Vector3 times(Vector3 a, float k) { return a * k; }
inline Color times(Color a, float k) { return {a.r * k, a.g * k, a.b * k, a.a * k}; }

}  // namespace engine::tweenmath
