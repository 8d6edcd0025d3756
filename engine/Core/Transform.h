/*
 * Places objects relative to one another and converts points and directions between an object's
 * space and the world's. Each link is held twice, as parent_ on the child and as an entry in the
 * parent's children_, so both sides must change together; World writes both when it creates an
 * object under a parent. World-space writes such as translate go through setPosition or
 * setRotation, while the local setters write the fields directly.
 */
#pragma once
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "engine/Core/Matrix.h"

namespace engine {

// Position, rotation (Euler degrees) and scale in a parent-child hierarchy.
// Local values are stored; world values are derived through the parents.
class Transform : public Component {
public:

    Transform* parent() const { return parent_; }
    // Keeps the world position, rotation and scale unless worldPositionStays is false.
    void setParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();

    size_t childCount() const { return children_.size(); }
    // Throws std::out_of_range when index is not below childCount().
    Transform* getChild(size_t index) const { return children_.at(index); }
    // A reference to the live list: creating a child while looping over it can invalidate the
    // iterators.
    const std::vector<Transform*>& children() const { return children_; }
    Transform* find(const std::string& path) const;  // "Child/Grandchild"
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();
    bool isChildOf(const Transform& other) const;

    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p) { localPosition_ = p; }
    Vector3 localEulerAngles() const { return localEuler_; }
    void setLocalEulerAngles(Vector3 e) { localEuler_ = e; }
    Quaternion localRotation() const { return Quaternion::euler(localEuler_); }
    // Only the angles are kept, so localRotation() rebuilds its quaternion from them.
    void setLocalRotation(Quaternion q) { localEuler_ = q.eulerAngles(); }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s) { localScale_ = s; }

    Vector3 position() const;
    void setPosition(Vector3 p);
    Quaternion rotation() const;
    void setRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 e) { setRotation(Quaternion::euler(e)); }
    Vector3 lossyScale() const;

    void translate(Vector3 delta) { setPosition(position() + delta); }
    // Adds angles axis by axis and does not compose two rotations: (0, 350, 0) plus (0, 20, 0)
    // stores (0, 370, 0), unwrapped.
    void rotate(Vector3 eulerDelta) { localEuler_ = localEuler_ + eulerDelta; }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 transformPoint(Vector3 local) const { return localToWorldMatrix().multiplyPoint(local); }
    Vector3 inverseTransformPoint(Vector3 world) const { return worldToLocalMatrix().multiplyPoint(world); }
    // Applies rotation() and no matrix, so unlike transformPoint it adds no position.
    Vector3 transformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 inverseTransformDirection(Vector3 d) const { return rotation().inverse() * d; }
    Vector3 right() const { return transformDirection({1, 0, 0}); }
    Vector3 up() const { return transformDirection({0, 1, 0}); }

private:
    friend class World;
    friend class GameObject;
    void detach();

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Vector3 localEuler_;
    Vector3 localScale_ = Vector3::one();
};

}  // namespace engine
