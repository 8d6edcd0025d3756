#include "engine/Render/Renderer.h"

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
    if (!ownMaterial_) {
        material_ = std::make_shared<Material>(material_ ? *material_ : *Material::defaultMaterial());
        ownMaterial_ = true;
    }
    return *material_;
}

Bounds Renderer::bounds() const { return {transform().position(), {}}; }

}  // namespace engine
