#include "engine/UI/UiRaycaster.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Render/Camera.h"
#include "engine/Render/RenderSystem.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/UiMath.h"

namespace engine {

GameObject* UiHit::object() const {
    Graphic* g = graphic.get();
    return g ? &g->gameObject() : nullptr;
}

namespace UiRaycaster {

// The same order the renderer draws in: cameras by depth, in each its sorted renderers,
// then the screen-space renderers.
std::vector<Canvas*> canvasesInDrawingOrder() {
    std::vector<Canvas*> out;
    if (!World::exists()) return out;
    std::vector<Camera*> cameras;
    for (Camera* c : World::current().findObjectsOfType<Camera>())
        if (c->isActiveAndEnabled()) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    std::vector<Renderer*> inWorld = RenderSystem::sortedRenderers(false);
    for (Camera* cam : cameras)
        for (Renderer* r : inWorld)
            if (auto* c = dynamic_cast<Canvas*>(r); c && c->drawsOwnLayer() && c->camera() == cam) out.push_back(c);
    for (Renderer* r : RenderSystem::sortedRenderers(true))
        if (auto* c = dynamic_cast<Canvas*>(r); c && c->drawsOwnLayer()) out.push_back(c);
    return out;
}

std::vector<UiHit> raycastAll(Vector2 screen) {
    std::vector<UiHit> hits;
    std::vector<Canvas*> canvases = canvasesInDrawingOrder();
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        Canvas& canvas = **c;
        if (canvas.camera() && !UiMath::contains(canvas.pixelRect(), screen)) continue;
        std::vector<Canvas::Item> items = canvas.items();
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            Graphic& g = *it->graphic;
            if (!g.raycastTarget || !it->group.blocksRaycasts) continue;
            if (g.hitsScreenPoint(screen)) hits.push_back({Ref<Graphic>(g), Ref<Canvas>(canvas)});
        }
    }
    return hits;
}

}  // namespace UiRaycaster
}  // namespace engine
