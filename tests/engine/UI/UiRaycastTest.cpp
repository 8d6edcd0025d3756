/*
 * Checks which UI elements a screen point hits and in what order, front to back. The fixture sets
 * up two cameras with a canvas each and an overlay on a 2400 x 1080 screen, and the tests compare
 * lists of object paths at chosen points. Two of them load a second scene on top of the first, so
 * elements of both take part in the result. The sorting orders run against the expected result, so
 * a sort by order alone would fail.
 */
#include <gtest/gtest.h>

#include "engine/Platform/Screen.h"
#include "engine/Render/Camera.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/UiRaycaster.h"
#include "engine/UI/UiSystem.h"
#include "tests/engine/UI/UiFixture.h"

using namespace engine;

namespace {

// A full-screen picture on each of: a camera canvas of the letterboxed camera "Near"
// (depth 1), one of the camera "Far" (depth 0), and an overlay with sorting order -5
// that only covers the left half.
const char* scene = R"({"objects": [
  {"name": "Far", "components": [{"type": "Camera", "fields": {"depth": 0}}]},
  {"name": "Near", "components": [{"type": "Camera", "fields": {"depth": 1, "rect": [0.1, 0, 0.8, 1], "clearBackground": false}}]},
  {"name": "NearUI", "components": [{"type": "Canvas", "fields": {"renderMode": "ScreenSpaceCamera", "worldCamera": "Near", "sortingOrder": -100}}],
   "children": [{"name": "Cover", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}, {"type": "Image"}]}]},
  {"name": "FarUI", "components": [{"type": "Canvas", "fields": {"renderMode": "ScreenSpaceCamera", "worldCamera": "Far", "sortingOrder": 100}}],
   "children": [{"name": "Cover", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}, {"type": "Image"}]}]},
  {"name": "Overlay", "components": [{"type": "Canvas", "fields": {"sortingOrder": -5}}],
   "children": [{"name": "Half", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [0, 0]}}, {"type": "Image"}]}]}
]})";

class UiRaycastOrder : public UiTest {
protected:
    UiRaycastOrder() {
        Screen::setFixedSize(2400, 1080);  // "Near" shows x 240..2160
        tw.loadSceneText(scene);
    }
    // Keeps the hits in the order raycastAll() returns them, so a comparison covers the order and
    // not just the set.
    std::vector<std::string> pathsAt(Vector2 p) {
        std::vector<std::string> out;
        for (const UiHit& h : UiRaycaster::raycastAll(p)) out.push_back(h.object()->path());
        return out;
    }
};

}  // namespace

TEST_F(UiRaycastOrder, OverlayThenTheLastDrawnCameraThenTheOthers) {
    // x = 600 is in the overlay's half (0..1200) and in Near's viewport. The overlay leads with -5
    // against FarUI's 100, and Near's canvas comes before Far's because its camera has depth 1
    // against 0.
    EXPECT_EQ(pathsAt({600, 500}), (std::vector<std::string>{"Overlay/Half", "NearUI/Cover", "FarUI/Cover"}));
    EXPECT_EQ(pathsAt({1800, 500}), (std::vector<std::string>{"NearUI/Cover", "FarUI/Cover"}));
}

TEST_F(UiRaycastOrder, CameraCanvasIsOnlyHitInsideItsViewport) {
    // The bars beside the letterboxed camera belong to the other camera only.
    EXPECT_EQ(pathsAt({2300, 500}), (std::vector<std::string>{"FarUI/Cover"}));
}

TEST_F(UiRaycastOrder, CameraCanvasesOfOneCameraSortByLayerAndOrder) {
    // The new canvas refers to the camera "Near" of the scene loaded before.
    tw.loadSceneText(R"({"objects": [
      {"name": "SecondNearUI", "components": [{"type": "Canvas", "fields": {"renderMode": "ScreenSpaceCamera", "worldCamera": "Near", "sortingOrder": -50}}],
       "children": [{"name": "Cover", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}, {"type": "Image"}]}]}]})");
    // -50 beats NearUI's -100, but only among the canvases of one camera: both stay in front of
    // FarUI with its 100.
    EXPECT_EQ(pathsAt({1800, 500}), (std::vector<std::string>{"SecondNearUI/Cover", "NearUI/Cover", "FarUI/Cover"}));
}

// The 100 x 100 cards are centred on x = 1200 and cover 1150..1250, while Half ends at 1200, so a
// point at x = 1180 lies on all of them. Top's order of 1 carries the inline card in front of the
// overlay.
TEST_F(UiRaycastOrder, NestedCanvasWithItsOwnSortingIsALayerOfItsOwn) {
    tw.loadSceneText(R"({"objects": [
      {"name": "Top", "components": [{"type": "Canvas", "fields": {"sortingOrder": 1}}], "children": [
        {"name": "Popup", "components": [{"type": "Canvas", "fields": {"overrideSorting": true, "sortingOrder": -10}}], "children": [
          {"name": "Card", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [100, 100]}}, {"type": "Image"}]}]},
        {"name": "Inline", "components": [{"type": "Canvas"}], "children": [
          {"name": "Card", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [100, 100]}}, {"type": "Image"}]}]}]}]})");
    // The popup sorts below the overlay's -5; the inline canvas is part of "Top".
    EXPECT_EQ(pathsAt({1180, 540}), (std::vector<std::string>{"Top/Inline/Card", "Overlay/Half", "Top/Popup/Card",
                                                               "NearUI/Cover", "FarUI/Cover"}));
}
