/*
 * Builds the version label in code: a canvas sorted above the others and a text child pinned to
 * the corner that the product configuration names. Every call creates a new pair of objects, so a
 * caller that wants a single label calls it once and keeps the returned canvas object.
 */
#include "framework/Interface/UI/VersionDisplayUtility.h"

#include "engine/Core/World.h"
#include "engine/Render/SortingLayer.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "framework/Common/OSKCam.h"
#include "framework/Interface/Startup/ProductConfig.h"

namespace OskUtils::Interface::UI {

namespace {
// A text alignment with the anchor that belongs to it, where x runs from 0 at the left to 1 at the
// right and y from 0 at the bottom to 1 at the top.
struct Corner {
    engine::TextAlignment alignment;
    engine::Vector2 anchor;
};

Corner cornerOf(VersionDisplayAlignment alignment) {
    switch (alignment) {
        case VersionDisplayAlignment::TopLeft: return {engine::TextAlignment::TopLeft, {0, 1}};
        case VersionDisplayAlignment::TopRight: return {engine::TextAlignment::TopRight, {1, 1}};
        case VersionDisplayAlignment::BottomLeft: return {engine::TextAlignment::BottomLeft, {0, 0}};
        // Shares the return below, which also serves a number outside the enum.
        case VersionDisplayAlignment::BottomRight: break;
    }
    return {engine::TextAlignment::BottomRight, {1, 0}};
}
}  // namespace

engine::GameObject& VersionDisplayUtility::ShowAppVersion() {
    engine::World& world = engine::World::current();
    engine::GameObject& canvasObject = world.createObject("VersionCanvas");
    canvasObject.getOrAddComponent<engine::RectTransform>();
    auto& canvas = canvasObject.addComponent<engine::Canvas>();
    if (Common::OSKCam::Instance && Common::OSKCam::Instance->attachedCamera) {
        canvas.renderMode = engine::CanvasRenderMode::ScreenSpaceCamera;
        canvas.worldCamera = Common::OSKCam::Instance->attachedCamera;
    }
    const auto& layers = engine::SortingLayer::layers();
    if (!layers.empty()) canvas.sortingLayerName = layers.back();
    canvas.sortingOrder = 9999;
    // Sized for the 1920 x 1080 picture and scaled with it, so that on a small window the
    // label stays as small beside the buttons as it is on a large one.
    canvasObject.addComponent<engine::CanvasScaler>();

    engine::GameObject& textObject = world.createObject("VersionText", &canvasObject.transform());
    auto& rect = textObject.getOrAddComponent<engine::RectTransform>();
    auto& text = textObject.addComponent<engine::Text>();
    text.font = FONT;
    text.fontSize = 20;
    text.outlineWidth = 0.24f;
    // The label must not catch clicks meant for what lies beneath it.
    text.raycastTarget = false;
    const ProductConfig* config = ProductConfig::getInstance();
    Corner corner = cornerOf(config ? config->versionDisplayAlignment : VersionDisplayAlignment::BottomRight);
    text.alignment = corner.alignment;
    // Anchor and pivot are the same corner point, so at position 0, 0 the box lies flush in the
    // corner and extends inwards: for BottomRight, {1, 0}, it reaches 300 to the left and 40 up.
    rect.setAnchors(corner.anchor, corner.anchor);
    rect.setPivot(corner.anchor);
    rect.setSizeDelta({300, 40});
    rect.setAnchoredPosition({0, 0});
    text.text = "v" + (config ? config->VERSION_STRING : std::string("?"));
    return canvasObject;
}

}  // namespace OskUtils::Interface::UI
