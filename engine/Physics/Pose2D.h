#pragma once
#include <cmath>

#include "engine/Core/Math.h"
#include "engine/Core/Transform.h"

namespace engine {

// A position and a turn about the screen axis (radians): how the physics sees a transform.
struct Pose2D {
    Vector2 position;
    float angle = 0;

    static Pose2D of(const Transform& t) {
        Vector3 x = t.rotation() * Vector3{1, 0, 0};
        Vector3 p = t.position();
        return {{p.x, p.y}, std::atan2(x.y, x.x)};
    }
    // A world point in this pose's own frame.
    Vector2 toLocal(Vector2 world) const {
        Vector2 d = world - position;
        float c = std::cos(angle), s = std::sin(angle);
        return {c * d.x + s * d.y, -s * d.x + c * d.y};
    }
    bool near(const Pose2D& o) const {
        auto close = [](float a, float b) { return std::abs(a - b) <= 1e-5f * std::max(1.0f, std::abs(a)); };
        return close(position.x, o.position.x) && close(position.y, o.position.y) && std::abs(angle - o.angle) <= 1e-5f;
    }
};

}  // namespace engine
