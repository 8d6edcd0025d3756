/*
 * Finds the graphics under a screen point by walking the drawing order backwards.
 * `canvasesInDrawingOrder` gives each canvas a sort key and sorts with `drawnBefore`; `raycastAll`
 * goes through that list and each canvas's items from the end, so the first hit is the topmost.
 * The point is taken from the screen to the canvas and then into each element's own space.
 */
#include "engine/UI/UiRaycaster.h"

#include <algorithm>
#include <tuple>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Render/Camera.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/UiMath.h"
#include "engine/UI/UiSystem.h"

namespace engine {

GameObject* UiHit::object() const {
    Graphic* g = graphic.get();
    return g ? &g->gameObject() : nullptr;
}

namespace UiRaycaster {

namespace {

// The place of an object in the world's hierarchy order (scenes, roots, children, depth
// first), as the renderer meets objects when it collects them.
std::vector<int> hierarchyKey(const GameObject& object) {
    // Collected from the object up to its root and then reversed, so that keys compare from the
    // scene down: scene 0, root 2, child 1 gives {0, 2, 1}. A parent's key is a prefix of its
    // child's and therefore sorts first.
    std::vector<int> key;
    const Transform* t = &object.transform();
    for (; t->parent(); t = t->parent()) key.push_back(t->siblingIndex());
    const GameObject& root = t->gameObject();
    std::vector<Scene*> scenes = World::current().loadedScenes();
    for (size_t s = 0; s < scenes.size(); ++s) {
        const auto& roots = scenes[s]->rootObjects();
        if (auto it = std::find(roots.begin(), roots.end(), &root); it != roots.end()) {
            key.push_back(int(it - roots.begin()));
            key.push_back(int(s));
            break;
        }
    }
    std::reverse(key.begin(), key.end());
    return key;
}

// The keys are worked out once per canvas, before the sort, because building a place walks the
// hierarchy.
struct Keyed {
    Canvas* canvas;
    Camera* camera;
    float cameraDepth;
    std::vector<int> cameraPlace;
    int layer, order;
    float z;
    std::vector<int> place;
};

// Earlier draws first: overlays after every camera; cameras by depth; in a camera, by
// layer, order and distance (farther first), then hierarchy order, as the renderer does.
bool drawnBefore(const Keyed& a, const Keyed& b) {
    bool aOverlay = a.camera == nullptr, bOverlay = b.camera == nullptr;
    if (aOverlay != bOverlay) return bOverlay;
    // Canvases of the same camera go on to the layer comparison, as two overlays do; different
    // cameras of equal depth are told apart by their place in the hierarchy.
    if (!aOverlay && a.camera != b.camera)
        return std::tie(a.cameraDepth, a.cameraPlace) < std::tie(b.cameraDepth, b.cameraPlace);
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    return a.place < b.place;
}

}  // namespace

std::vector<Canvas*> canvasesInDrawingOrder() {
    std::vector<Canvas*> out;
    UiSystem* ui = UiSystem::current();
    if (!ui) return out;
    std::vector<Keyed> keyed;
    for (Canvas* c : ui->canvases()) {
        if (!c->isActiveAndEnabled() || !c->drawsOwnLayer()) continue;
        Camera* cam = c->camera();
        keyed.push_back({c, cam, cam ? cam->depth : 0, cam ? hierarchyKey(cam->gameObject()) : std::vector<int>{},
                         c->sortingLayerIndex(), c->sortingOrder, c->transform().position().z, hierarchyKey(c->gameObject())});
    }
    std::sort(keyed.begin(), keyed.end(), drawnBefore);
    for (const Keyed& k : keyed) out.push_back(k.canvas);
    return out;
}

std::vector<UiHit> raycastAll(Vector2 screen) {
    std::vector<UiHit> hits;
    std::vector<Canvas*> canvases = canvasesInDrawingOrder();
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        Canvas& canvas = **c;
        if (canvas.camera() && !UiMath::contains(canvas.pixelRect(), screen)) continue;
        Affine2D back;
        if (!UiMath::invert(canvas.canvasToScreen(), back)) continue;
        Vector2 onCanvas = back.apply(screen);
        std::vector<Canvas::Item> items = canvas.items();
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            Graphic& g = *it->graphic;
            if (!g.raycastTarget || !it->group.blocksRaycasts) continue;
            Affine2D toLocal;
            // Taking the point into the element's space lets a turned or scaled element be tested
            // against its plain rectangle. An element with no inverse, such as one scaled to zero,
            // can't be hit.
            if (!UiMath::invert(it->frame.toCanvas, toLocal)) continue;
            if (g.hitsLocalPoint(toLocal.apply(onCanvas), it->frame.rect)) hits.push_back({Ref<Graphic>(g), Ref<Canvas>(canvas)});
        }
    }
    return hits;
}

}  // namespace UiRaycaster
}  // namespace engine
