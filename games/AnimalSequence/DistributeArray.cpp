/*
 * Finds the two ends of a group of objects and moves the rest onto equal steps between them. The
 * ends are chosen by full 3D distance, but only the coordinate on the given axis is changed.
 */
#include "games/AnimalSequence/DistributeArray.h"

#include "engine/Core/Transform.h"

namespace {

float along(engine::Vector3 v, DistributionAxis axis) { return axis == DistributionAxis::X ? v.x : v.y; }

void setAlong(engine::Transform& t, DistributionAxis axis, float value) {
    engine::Vector3 p = t.position();
    (axis == DistributionAxis::X ? p.x : p.y) = value;
    t.setPosition(p);
}

float squaredDistance(engine::Vector3 a, engine::Vector3 b) {
    float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

}  // namespace

void DistributeArray(const std::vector<engine::Ref<engine::GameObject>>& array, DistributionAxis axis) {
    std::vector<engine::Transform*> present;
    for (const auto& go : array)
        if (go) present.push_back(&go->transform());
    if (present.size() < 3) return;

    engine::Transform* first = present.front();
    // Starting from the second object keeps last different from first even when all share one
    // position.
    engine::Transform* last = present[1];
    for (engine::Transform* t : present)
        if (squaredDistance(t->position(), first->position()) > squaredDistance(last->position(), first->position())) last = t;

    const float start = along(first->position(), axis);
    // Five objects with ends at 0 and 8 give a step of 2, so the others go to 2, 4 and 6.
    const float step = (along(last->position(), axis) - start) / float(present.size() - 1);
    int k = 0;
    for (engine::Transform* t : present) {
        if (t == first || t == last) continue;
        setAlong(*t, axis, start + step * float(++k));
    }
}
