/*
 * Loads a small UI scene in which a bar sits just outside the screen, then tweens the bar and its
 * canvas group and checks values partway or after the end. The tweens advance when the fixture
 * steps its world, so nothing moves between creating a tween and the next stepSeconds.
 */
#include <gtest/gtest.h>

#include "engine/Tween/Tweens.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "tests/engine/UI/UiFixture.h"

using namespace engine;

namespace {

const char* scene = R"({"objects": [
  {"name": "UI", "components": [{"type": "Canvas"}, {"type": "CanvasGroup"}], "children": [
    {"name": "Bar", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                                                      "sizeDelta": [200, 100], "anchoredPosition": [0, 100]}},
                                   {"type": "Image"}]}]}
]})";

}  // namespace

using UiTweens = UiTest;

TEST_F(UiTweens, AnchoredPositionTweenSlidesTheElementIn) {
    tw.loadSceneText(scene);
    auto& bar = component<RectTransform>("UI/Bar");
    Tweens::anchorPos(bar, {0, 0}, 0.5);
    tw.stepSeconds(0.25);
    EXPECT_GT(bar.anchoredPosition().y, 0);
    EXPECT_LT(bar.anchoredPosition().y, 100);
    // In total 0.75 s have passed for a 0.5 s tween, so the end value must be met exactly and not
    // overshot.
    tw.stepSeconds(0.5);
    EXPECT_EQ(bar.anchoredPosition(), Vector2(0, 0));
    // The bar is 100 high and anchored by its top left corner, so at offset 0 its lower edge lies
    // at 1080 - 100 = 980.
    expectRect(bar.screenRect(), {0, 980, 200, 100}, "slid in");
}

TEST_F(UiTweens, GraphicsAndGroupsFade) {
    tw.loadSceneText(scene);
    auto& image = component<Image>("UI/Bar");
    auto& group = component<CanvasGroup>("UI");
    Tweens::fade(image, 0, 0.5);
    // The getter and setter hold references to group, so it must outlive the tween.
    Tweens::to<float>(group, [&] { return group.alpha; }, [&](float a) { group.alpha = a; }, 0.25f, 0.5);
    tw.stepSeconds(0.75);
    EXPECT_FLOAT_EQ(image.color.a, 0);
    EXPECT_FLOAT_EQ(group.alpha, 0.25f);
}
