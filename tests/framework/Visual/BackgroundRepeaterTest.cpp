/*
 * Checks that BackgroundRepeater scrolls an object along x from its start position and wraps it
 * after one tile length, leaving y and z alone. The tile length comes from tileSizeZ although the
 * movement is on x. With no tile length set, the object does not move at all.
 */
#include "framework/Visual/BackgroundRepeater.h"

#include <gtest/gtest.h>

#include "engine/Core/Transform.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Visual;

TEST(BackgroundRepeater, ScrollsLeftAndJumpsBackByOneTile) {
    struct Case {
        float speed;
        double seconds;
        float expectedX;
    };
    // Start at x 5 with a tile of 10.
    const Case cases[] = {
        {2, 1, 3}, {2, 4.5, -4}, {2, 6, 3}, {2, 10, 5}, {-2, 1, -3},
    };
    for (const Case& c : cases) {
        TestWorld t;
        auto& go = t.world.createObject("Back");
        go.transform().setPosition({5, 1, 2});
        auto& b = go.addComponent<BackgroundRepeater>();
        b.scrollSpeed = c.speed;
        b.tileSizeZ = 10;
        t.step();  // the first frame takes the start
        // The distance is taken modulo the tile: 2 units a second for 6 seconds is 12, which wraps
        // to 2, so x is 5 - 2 = 3. At speed -2, one second gives -2, which wraps to 8, so x is 5 -
        // 8 = -3.
        t.stepSeconds(c.seconds);
        engine::Vector3 p = go.transform().position();
        EXPECT_NEAR(p.x, c.expectedX, 1e-3) << c.speed << " for " << c.seconds;
        EXPECT_FLOAT_EQ(p.y, 1);
        EXPECT_FLOAT_EQ(p.z, 2);
        // Whatever the speed, x stays within one tile below its start, from -5 to 5, with a little
        // room for rounding.
        EXPECT_GE(p.x, -5.001f);
        EXPECT_LE(p.x, 5.001f);
    }
}

TEST(BackgroundRepeater, WithoutATileLengthItStaysPut) {
    TestWorld t;
    auto& go = t.world.createObject("Back");
    go.transform().setPosition({5, 1, 2});
    go.addComponent<BackgroundRepeater>().scrollSpeed = 3;
    t.stepSeconds(1);
    EXPECT_FLOAT_EQ(go.transform().position().x, 5);
}
