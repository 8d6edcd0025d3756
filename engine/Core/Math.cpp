/*
 * Implements rotations as quaternions, with conversion to and from Euler degrees, and colours as
 * hex text. `euler` and `eulerAngles` share one axis order and must change together. Rotating a
 * vector assumes a unit quaternion.
 */
#include "engine/Core/Math.h"

#include <cstdio>

namespace engine {

// A quaternion holds half the angle: 90 degrees about Y uses 45 and gives about (0, 0.707, 0,
// 0.707).
Quaternion Quaternion::angleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    float half = degrees * DEG2RAD * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::euler(Vector3 d) {
    // Applied Z first, then X, then Y: q = qy * qx * qz.
    return angleAxis(d.y, {0, 1, 0}) * angleAxis(d.x, {1, 0, 0}) * angleAxis(d.z, {0, 0, 1});
}

// Brings an angle into [0, 360). `fmod` keeps the sign, so -90 becomes 270; values just under 360
// snap to 0, so that -0.0001 doesn't read as almost a full turn.
static float wrapDegrees(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 359.9995f) a = 0;
    return a;
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of euler() for the Y * X * Z order.
    float sinX = 2 * (w * x - y * z);
    // Rounding can push the value slightly past 1, where `asin` gives NaN.
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float ex, ey, ez;
    // With X at 90 degrees either way, Y and Z turn about the same line and can't be told apart,
    // so Z is set to 0 and Y takes the whole turn.
    if (std::abs(sinX) > 0.99999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z)) * RAD2DEG;
        ez = 0;
    } else {
        ex = std::asin(sinX) * RAD2DEG;
        ey = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y)) * RAD2DEG;
        ez = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z)) * RAD2DEG;
    }
    return {wrapDegrees(ex), wrapDegrees(ey), wrapDegrees(ez)};
}

// The right operand's rotation applies first, so the order of factors matters.
Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w,
            w * o.w - x * o.x - y * o.y - z * o.z};
}

// Two cross products replace the full q * v * conjugate(q); the shortcut holds only for unit
// length.
Vector3 Quaternion::operator*(Vector3 v) const {
    Vector3 u{x, y, z};
    Vector3 t = Vector3::cross(u, v) * 2.0f;
    return v + t * w + Vector3::cross(u, t);
}

float Quaternion::angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence the absolute value.
    float d = std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::min(d, 1.0f)) * RAD2DEG;
}

// Takes "#RRGGBB" or "#RRGGBBAA" in either case; `out` is left untouched on failure.
bool Color::parseHex(const std::string& text, Color& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    // Alpha starts opaque for the form without it.
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < (text.size() - 1) / 2; ++i) {
        unsigned byte = 0;
        for (size_t k = 0; k < 2; ++k) {
            char c = text[1 + i * 2 + k];
            unsigned d;
            if (c >= '0' && c <= '9') d = unsigned(c - '0');
            else if (c >= 'a' && c <= 'f') d = unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') d = unsigned(c - 'A' + 10);
            else return false;
            // "8F" gives 8, then 8 * 16 + 15 = 143.
            byte = byte * 16 + d;
        }
        v[i] = byte;
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

std::string Color::toHex() const {
    // Clamps, then rounds to nearest: 0.5 gives 127.5, so 128, written as 80.
    auto byte = [](float f) { return unsigned(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
    // Nine characters and the terminating null.
    char buf[10];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
    return buf;
}

}  // namespace engine
