/*
 * Checks that convexPieces cuts an outline into counter-clockwise pieces of at most 8 corners that
 * together keep its area, and that convexHull keeps just the outer corners.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Physics/ConvexPieces.h"

using namespace engine;

namespace {

// signedArea2 gives twice the area and is negative for clockwise corners, so a wrongly wound piece
// would lower the sum.
float totalArea(const std::vector<std::vector<Vector2>>& pieces) {
    float a = 0;
    for (auto& p : pieces) a += signedArea2(p) / 2;
    return a;
}

std::vector<Vector2> regular(int corners, float radius) {
    std::vector<Vector2> out;
    for (int i = 0; i < corners; ++i) {
        float a = 2 * PI * float(i) / float(corners);
        out.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return out;
}

}  // namespace

TEST(ConvexPieces, CutsEachOutlineIntoCounterClockwisePiecesThatCoverItsArea) {
    struct Case {
        const char* name;
        std::vector<Vector2> outline;
        size_t pieces;
        float area;
    };
    // A convex outline of up to 8 corners stays whole. The L has a notch and the ten corners
    // exceed the limit, so both become triangles, corners minus two: 4 and 8. Outlines without
    // area give no pieces.
    std::vector<Case> cases = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 1},
        {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1, 1},
        {"L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 4, 3},
        {"ten corners", regular(10, 1), 8, 10 * 0.5f * std::sin(2 * PI / 10)},
        {"repeated and straight corners", {{0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}, 1, 4},
        {"a line", {{0, 0}, {1, 0}, {2, 0}}, 0, 0},
        {"two points", {{0, 0}, {1, 1}}, 0, 0},
    };
    for (const Case& c : cases) {
        auto pieces = convexPieces(c.outline);
        EXPECT_EQ(pieces.size(), c.pieces) << c.name;
        EXPECT_NEAR(totalArea(pieces), c.area, 1e-4) << c.name;
        for (auto& p : pieces) {
            EXPECT_GT(signedArea2(p), 0) << c.name;
            EXPECT_LE(p.size(), 8u) << c.name;
        }
    }
}

TEST(ConvexPieces, TheHullDropsInnerAndStraightCorners) {
    auto hull = convexHull({{0, 0}, {1, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}, {0, 0}});
    EXPECT_EQ(hull.size(), 4u);
    // The remaining square has sides of 2, and twice its area is 8.
    EXPECT_NEAR(signedArea2(hull), 8, 1e-5);
}
