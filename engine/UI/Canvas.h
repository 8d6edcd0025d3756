#pragma once
#include <array>
#include <utility>
#include <vector>

#include "engine/Core/Math.h"
#include "engine/Render/Affine2D.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Renderer.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectTransform.h"

namespace engine {

class Graphic;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

inline const std::array<std::pair<const char*, CanvasRenderMode>, 2>& enumEntries(CanvasRenderMode) {
    static const std::array<std::pair<const char*, CanvasRenderMode>, 2> e = {
        {{"ScreenSpaceOverlay", CanvasRenderMode::ScreenSpaceOverlay}, {"ScreenSpaceCamera", CanvasRenderMode::ScreenSpaceCamera}}};
    return e;
}

// The root of a UI: the widgets below it are laid out in its rectangle and drawn by it,
// back to front in hierarchy order. An overlay canvas covers the main camera's viewport
// (the whole screen without a camera) and draws over every camera, ordered among overlays by its sorting order; a camera canvas covers
// its camera's viewport and sorts with that camera's sprites by sorting layer and order
// (without a live camera it falls back to an overlay). Disabling the canvas, or its
// object, hides it and takes it out of pointer hits.
// A canvas below another one is part of it, unless it overrides the sorting: then it
// draws and takes hits as a layer of its own.
class Canvas : public Renderer {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    bool overrideSorting = false;

    static void reflect(Fields<Canvas>& f);
    void awake() override;
    void onEnable() override;
    void onDisable() override;

    bool isRootCanvas() const;
    Canvas& rootCanvas();
    const Canvas& rootCanvas() const;
    // A root canvas, or one with its own sorting.
    bool drawsOwnLayer() const { return isRootCanvas() || overrideSorting; }

    // The camera that shows it; null for an overlay.
    Camera* camera() const;
    // Its area of the screen, in screen pixels (origin at the bottom left).
    Rect pixelRect() const;
    // The camera whose viewport is that area: its own, or for an overlay the main one.
    const Camera* areaCamera() const;
    // Screen pixels per canvas unit (the canvas scaler's, 1 without one).
    float scaleFactor() const;
    // Its size in canvas units.
    Vector2 size() const;
    Affine2D canvasToScreen() const;

    // What this layer draws, back to front, with the groups' effect on each and where it
    // is (laid out in one pass over the tree).
    struct Item {
        Graphic* graphic;
        CanvasGroup::State group;
        RectTransform::Frame frame;
    };
    std::vector<Item> items() const;

    void draw(DrawContext& context) override;
    bool drawsInScreenSpace() const override { return rootCanvas().camera() == nullptr; }
    Bounds bounds() const override;

private:
    void collect(const GameObject& object, const RectTransform* rect, CanvasGroup::State above,
                 const RectTransform::Frame& frame, std::vector<Item>& out) const;
    bool isPassOfMyCamera(const DrawContext& context) const;
    Affine2D canvasToOutput(const DrawContext& context) const;
};

}  // namespace engine
