/*
 * Compares the renderer's sorting layer with the wanted name at every update and writes it only on
 * a difference, which also reverts changes made elsewhere.
 */
#include "framework/Visual/RendererLayer.h"

#include "engine/Core/GameObject.h"
#include "engine/Render/Renderer.h"
#include "engine/Scene/ComponentRegistry.h"

namespace OskUtils::Visual {

REGISTER_COMPONENT(RendererLayer);

void RendererLayer::update() {
    if (sortingLayer.empty()) return;
    auto* renderer = getComponent<engine::Renderer>();
    if (renderer && renderer->sortingLayerName != sortingLayer) renderer->sortingLayerName = sortingLayer;
}

}  // namespace OskUtils::Visual
