/*
 * Supplies the parts renderers share: reflected sorting and material fields, a material copied on
 * demand, and world boxes derived from the transform.
 */
#include "engine/Render/Renderer.h"

#include <algorithm>

#include "engine/Core/Transform.h"
#include "engine/Render/Material.h"
#include "engine/Render/SortingLayer.h"

namespace engine {

void Renderer::reflect(Fields<Renderer>& f) {
    f.field("sortingLayerName", &Renderer::sortingLayerName)
        .field("sortingOrder", &Renderer::sortingOrder)
        .field("material", &Renderer::material_);
}

int Renderer::sortingLayerIndex() const { return SortingLayer::drawIndex(sortingLayerName); }

Material& Renderer::material() {
    // The flag decides, not the pointer: setSharedMaterial clears it, so the next call copies the
    // newly shared material.
    if (!ownMaterial_) {
        material_ = std::make_shared<Material>(material_ ? *material_ : *Material::defaultMaterial());
        ownMaterial_ = true;
    }
    return *material_;
}

// A box of no size at the object's position, for renderers that don't override it.
Bounds Renderer::bounds() const { return {transform().position(), {}}; }

Bounds Renderer::boundsOfLocalRect(const Rect& r) const {
    Matrix4x4 m = transform().localToWorldMatrix();
    // Rotation can make any corner the outermost: a 2 x 2 square centred on the origin, turned 45
    // degrees, reaches about 1.41 each way.
    Vector3 c[4] = {m.multiplyPoint({r.x, r.y, 0}), m.multiplyPoint({r.xMax(), r.y, 0}),
                    m.multiplyPoint({r.xMax(), r.yMax(), 0}), m.multiplyPoint({r.x, r.yMax(), 0})};
    Vector3 lo = c[0], hi = c[0];
    for (auto& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    // Centre and half size: x from 2 to 6 gives 4 and 2.
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

}  // namespace engine
