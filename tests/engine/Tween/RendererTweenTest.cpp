/*
 * Checks that tweens change the colour field of sprite and text renderers, and that a tween ends
 * without console errors when its object is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/Render/SpriteRenderer.h"
#include "engine/Render/TextRenderer.h"
#include "engine/Tween/Tweens.h"
#include "tests/support/TestWorld.h"

using namespace engine;

TEST(RendererTweens, SpriteAndTextColoursFadeAndEndQuietlyWithTheirObject) {
    TestWorld t;
    GameObject& go = t.world.createObject("Star");
    auto& sprite = go.addComponent<SpriteRenderer>();
    auto& text = t.world.createObject("Label").addComponent<TextRenderer>();
    Tweens::fade(sprite, 0.0f, 1).setEase(Ease::Linear);
    Tweens::color(text, Color::black(), 1).setEase(Ease::Linear);
    t.stepSeconds(0.5);
    // One frame of 1/60 s moves the value by about 0.017, so the tolerance allows for a frame or
    // two.
    EXPECT_NEAR(sprite.color.a, 0.5, 0.05);
    EXPECT_NEAR(text.color.r, 0.5, 0.05);
    t.stepSeconds(0.6);
    EXPECT_FLOAT_EQ(sprite.color.a, 0.0f);
    EXPECT_EQ(text.color, Color::black());

    // The object goes before this fade has run a frame, and the time below reaches past its
    // planned end.
    Tweens::fade(sprite, 1.0f, 1);
    t.world.destroy(go);
    t.stepSeconds(1.2);
    EXPECT_EQ(t.console.count(LogType::Error) + t.console.count(LogType::Exception), 0);
}
