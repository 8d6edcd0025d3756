/*
 * Compares the line renderer's layer every frame and writes it only when it differs, so a change
 * made elsewhere lasts until the next update.
 */
#include "framework/Visual/LineRendererLayer.h"

#include "engine/Core/GameObject.h"
#include "engine/Render/LineRenderer.h"
#include "engine/Scene/ComponentRegistry.h"

namespace OskUtils::Visual {

REGISTER_COMPONENT(LineRendererLayer);

void LineRendererLayer::update() {
    if (sortingLayer.empty()) return;
    auto* line = getComponent<engine::LineRenderer>();
    if (line && line->sortingLayerName != sortingLayer) line->sortingLayerName = sortingLayer;
}

}  // namespace OskUtils::Visual
