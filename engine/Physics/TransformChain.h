#pragma once
#include <vector>

#include "engine/Core/Math.h"
#include "engine/Core/Transform.h"

namespace engine {

// The local values of a transform and of every parent: while they stay the same, so
// does the world pose, and comparing them is far cheaper than working the pose out.
struct TransformLink {
    const Transform* transform;
    Vector3 position, euler, scale;
    bool operator==(const TransformLink&) const = default;
};
using TransformChain = std::vector<TransformLink>;

inline void readChain(const Transform& t, TransformChain& out) {
    out.clear();
    for (const Transform* p = &t; p; p = p->parent())
        out.push_back({p, p->localPosition(), p->localEulerAngles(), p->localScale()});
}

}  // namespace engine
