/*
 * Checks the components that hold a sprite or line renderer on a named sorting layer. They write
 * the layer name during a step, so each test sets sortingLayer, steps the world and reads the
 * renderer's sortingLayerName.
 */
#include "framework/Visual/RendererLayer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Render/LineRenderer.h"
#include "engine/Render/SpriteRenderer.h"
#include "framework/Visual/LineRendererLayer.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Visual;

TEST(RendererLayer, PinsTheRendererToItsLayer) {
    struct Case {
        std::string layer, expected;
    };
    // An empty layer name means no pinning: the sprite keeps the "Background" it was given rather
    // than getting an empty name.
    const Case cases[] = {{"Foreground", "Foreground"}, {"", "Background"}};
    for (const Case& c : cases) {
        TestWorld t;
        auto& go = t.world.createObject("Sprite");
        auto& sprite = go.addComponent<engine::SpriteRenderer>();
        sprite.sortingLayerName = "Background";
        go.addComponent<RendererLayer>().sortingLayer = c.layer;
        t.step();
        EXPECT_EQ(sprite.sortingLayerName, c.expected);
        // Something else moving it is put right on the next frame.
        sprite.sortingLayerName = "Background";
        t.step();
        EXPECT_EQ(sprite.sortingLayerName, c.expected);
    }
}

TEST(LineRendererLayer, PinsTheLineToItsLayer) {
    TestWorld t;
    auto& go = t.world.createObject("Line");
    auto& line = go.addComponent<engine::LineRenderer>();
    go.addComponent<LineRendererLayer>().sortingLayer = "UI";
    t.step();
    EXPECT_EQ(line.sortingLayerName, "UI");
    // Without a line renderer it has nothing to do.
    t.world.createObject("Empty").addComponent<LineRendererLayer>().sortingLayer = "UI";
    // An exception thrown in a component's frame ends up in the console, so a count of 0 shows
    // that the missing renderer was handled.
    t.step();
    EXPECT_EQ(t.console.count(engine::LogType::Exception), 0);
}
