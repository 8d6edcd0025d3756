/*
 * Keeps the parent and child links of scene objects and derives world placement from them. Only
 * local values are stored: the world getters walk up the parents on each call, and the world
 * setters convert back into the parent's space. setParent is where links, scene roots and
 * placement change together, and the world is told of it.
 */
#include "engine/Core/Transform.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"

namespace engine {

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// The walk starts at this transform, so it counts as a child of itself; setParent relies on that
// to refuse parenting to itself.
bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform* Transform::find(const std::string& path) const {
    const Transform* t = this;
    size_t start = 0;
    while (t && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        // The first child with the name wins and there is no backtracking: with two children "A",
        // "A/B" fails if only the second one has a "B".
        for (Transform* c : t->children_)
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        t = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(t == this ? nullptr : t);
}

int Transform::siblingIndex() const {
    if (!parent_) {
        Scene* s = gameObject().scene();
        if (!s) return 0;
        auto& roots = s->rootObjects();
        // A root missing from the list yields the list's size, not -1.
        return int(std::find(roots.begin(), roots.end(), &gameObject()) - roots.begin());
    }
    auto& sib = parent_->children_;
    return int(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    // The index counts positions after removal: with children A, B, C, moving A to 2 gives B, C,
    // A, and 9 is clamped to 2.
    index = std::clamp(index, 0, int(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::setAsLastSibling() {
    if (parent_) setSiblingIndex(int(parent_->children_.size()));
}

void Transform::detach() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    parent_ = nullptr;
    world().hierarchyChanged();
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->isChildOf(*this)) return;  // would make a cycle
    // World placement and scene must be read before the links change, since they depend on the old
    // parents.
    Vector3 pos = position();
    Quaternion rot = rotation();
    Vector3 scale = lossyScale();
    Scene* scene = gameObject().scene();
    world().detachRoot(gameObject());
    detach();
    parent_ = parent;
    world().hierarchyChanged();
    if (parent) {
        parent->children_.push_back(this);
        // Only roots hold a scene pointer of their own.
        gameObject().scene_ = nullptr;
    } else {
        gameObject().scene_ = scene;
        if (scene) scene->roots_.push_back(&gameObject());
    }
    if (worldPositionStays) {
        // With the new parent linked, the setters turn the saved world values into its local
        // space.
        setPosition(pos);
        setRotation(rot);
        Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
        // An axis the parent has scaled to almost zero can't be divided out, so the world scale is
        // kept as the local one.
        auto div = [](float a, float b) { return std::abs(b) < 1e-9f ? a : a / b; };
        localScale_ = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
    }
    world().syncSubtree(gameObject());
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::trs(localPosition_, localRotation(), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
    return parent_ ? parent_->localToWorldMatrix().multiplyPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vector3 p) {
    localPosition_ = parent_ ? parent_->worldToLocalMatrix().multiplyPoint(p) : p;
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation() : localRotation();
}

void Transform::setRotation(Quaternion q) {
    // Removes the parent's share: under a parent turned 30 degrees, a world turn of 90 about the
    // same axis is stored as 60.
    setLocalRotation(parent_ ? parent_->rotation().inverse() * q : q);
}

// Multiplies scales per axis without regard to rotation, so it is only approximate under a
// rotated, unevenly scaled parent.
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::scale(parent_->lossyScale(), localScale_) : localScale_;
}

}  // namespace engine
