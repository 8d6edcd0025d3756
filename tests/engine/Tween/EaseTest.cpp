/*
 * Checks the easing curves at their ends, halfway and in between, both by calling easeValue and
 * through a running tween. Each row of easeTable becomes one run of the parameterised test, named
 * after its curve. The other tests go through enumEntries, so they also meet curves that have no
 * row yet.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Tween/Ease.h"
#include "engine/Tween/Tweens.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// The midpoints worked out by hand from the usual curves (back: c1 = 1.70158,
// elastic: period 1/3 for in and out, 4.5/20 for in-out; bounce: 7.5625 and 2.75).
struct EaseCase {
    Ease ease;
    // The curve's value at 0.5, which may lie outside 0 to 1. InQuad gives 0.5 * 0.5 = 0.25 and
    // InBack gives 2.70158 * 0.125 - 1.70158 * 0.25 = -0.0876975.
    double midpoint;
};

const EaseCase easeTable[] = {
    {Ease::Linear, 0.5},
    {Ease::InQuad, 0.25},         {Ease::OutQuad, 0.75},         {Ease::InOutQuad, 0.5},
    {Ease::InCubic, 0.125},       {Ease::OutCubic, 0.875},       {Ease::InOutCubic, 0.5},
    {Ease::InExpo, 0.03125},      {Ease::OutExpo, 0.96875},      {Ease::InOutExpo, 0.5},
    {Ease::InBack, -0.0876975},   {Ease::OutBack, 1.0876975},    {Ease::InOutBack, 0.5},
    {Ease::InElastic, -0.015625}, {Ease::OutElastic, 1.015625},  {Ease::InOutElastic, 0.5},
    {Ease::InBounce, 0.234375},   {Ease::OutBounce, 0.765625},   {Ease::InOutBounce, 0.5},
};

std::string nameOf(Ease e) {
    for (auto& [name, value] : enumEntries(Ease{}))
        if (value == e) return name;
    return "?";
}

class Easing : public testing::TestWithParam<EaseCase> {};

}  // namespace

TEST_P(Easing, StartsAndEndsExactlyAndMeetsTheCurveHalfway) {
    const EaseCase& c = GetParam();
    EXPECT_EQ(easeValue(c.ease, 0), 0.0f);
    EXPECT_EQ(easeValue(c.ease, 1), 1.0f);
    EXPECT_NEAR(easeValue(c.ease, 0.5f), c.midpoint, 1e-4);

    // The same through a tween of 1 s on the fixed clock of 1/60 s frames.
    TestWorld tw;
    // Starting at 2.5 with a range of 4.8 shows that the curve is scaled and shifted: InQuad
    // halfway gives 2.5 + 4.8 * 0.25 = 3.7.
    float value = 2.5f;
    Tween t = Tweens::to<float>([&] { return value; }, [&](float v) { value = v; }, 7.3f, 1.0).setEase(c.ease);
    tw.step();  // the first frame lasts no time
    EXPECT_EQ(value, 2.5f);
    tw.step(30);
    EXPECT_NEAR((value - 2.5) / (7.3 - 2.5), c.midpoint, 1e-4);
    // About 30 frames remain; the limit of 40 leaves room for rounding.
    ASSERT_TRUE(tw.stepUntil([&] { return !t.isActive(); }, 40));
    EXPECT_EQ(value, 7.3f);
}

INSTANTIATE_TEST_SUITE_P(Table, Easing, testing::ValuesIn(easeTable),
                         [](const testing::TestParamInfo<EaseCase>& info) { return nameOf(info.param.ease); });

TEST(Easing, TheTableCoversEveryCurve) {
    EXPECT_EQ(std::size(easeTable), enumEntries(Ease{}).size());
}

TEST(Easing, CurvesStayOnTheirSideBetweenTheEnds) {
    for (auto& [name, ease] : enumEntries(Ease{})) {
        for (float t = 0.05f; t < 1; t += 0.05f) {
            float v = easeValue(ease, t);
            EXPECT_TRUE(std::isfinite(v)) << name;
            // The back and elastic curves leave the range 0 to 1 on purpose, hence the wider
            // limits.
            EXPECT_GT(v, -0.5f) << name << " at " << t;
            EXPECT_LT(v, 1.5f) << name << " at " << t;
        }
    }
}
