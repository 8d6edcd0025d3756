/*
 * Checks a square outline of four points by the index counts of its geometry, its bounds and its
 * pixels. One world unit is 100 pixels around the centre (960, 540), and y points down in pixels.
 */
#include <gtest/gtest.h>

#include "engine/Render/Camera.h"
#include "engine/Render/LineRenderer.h"
#include "tests/engine/Render/RenderFixture.h"

using namespace engine;

namespace {
class Lines : public RenderFixture {
protected:
    Lines() {
        GameObject& cam = t.world.createObject("cam");
        cam.transform().setPosition({0, 0, -10});
        cam.addComponent<Camera>();
        line = &t.world.createObject("line").addComponent<LineRenderer>();
        line->points = {{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}};
        line->width = 0.2f;
        line->color = {1, 1, 0, 1};
    }
    LineRenderer* line;
};
}  // namespace

TEST_F(Lines, AnOpenLineLeavesTheLastGapAndAClosedOneCloses) {
    std::vector<Vector2> v;
    std::vector<int> idx;
    line->buildGeometry(v, idx);
    // Each segment is two triangles, 6 indices. The closed count further down is 24 and not 18 +
    // 24, because buildGeometry replaces what the vectors held.
    EXPECT_EQ(idx.size(), 3u * 6u);
    auto f = frame();
    // Left edge (x = -2 world, pixel 760) is the closing segment.
    EXPECT_TRUE(near(rgb(*f, 960, 740), {255, 255, 0}));  // bottom edge
    EXPECT_TRUE(near(rgb(*f, 1160, 540), {255, 255, 0})); // right edge
    EXPECT_TRUE(near(rgb(*f, 760, 540), {0, 0, 0}));
    line->loop = true;
    line->buildGeometry(v, idx);
    EXPECT_EQ(idx.size(), 4u * 6u);
    f = frame();
    EXPECT_TRUE(near(rgb(*f, 760, 540), {255, 255, 0}));
    EXPECT_TRUE(near(rgb(*f, 960, 540), {0, 0, 0}));
}

TEST_F(Lines, PointsFollowTheObjectUnlessInWorldSpace) {
    line->transform().setPosition({3, 0, 0});
    EXPECT_NEAR(line->bounds().center.x, 3, 1e-4);
    line->useWorldSpace = true;
    EXPECT_NEAR(line->bounds().center.x, 0, 1e-4);
    EXPECT_NEAR(line->bounds().extents.x, 2.1f, 1e-4);
}

TEST_F(Lines, CornersAreJoinedWithoutGaps) {
    // The turn is at (1160, 740) and the line reaches 10 pixels to each side, so pixel (1168, 748)
    // lies beyond the ends of both segments, and just the join can cover it.
    auto f = frame();
    // The outer corner of the bottom-right turn is covered.
    EXPECT_TRUE(near(rgb(*f, 1168, 748), {255, 255, 0})) << rgb(*f, 1168, 748);
}
