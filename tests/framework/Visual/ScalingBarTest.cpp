/*
 * Checks a bar that shows a percentage by scaling one axis. bar() builds one whose fields are set
 * before it wakes, because it records its scale at that moment and later works from that record. A
 * new percentage reaches the transform on the next step, whereas clamping in setPrecentage()
 * happens at once.
 */
#include "framework/Visual/ScalingBar.h"

#include <gtest/gtest.h>

#include "engine/Core/Transform.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Visual;
using engine::LogType;
using engine::Vector3;

namespace {
ScalingBar& bar(TestWorld& t, ScaleOn axis, Vector3 scale, float precentage) {
    engine::GameObject& go = t.world.createObject("Bar");
    go.transform().setLocalScale(scale);
    // Without the pause the component would wake inside addComponent(), before its axis and
    // percentage are set. The scale comes earlier still, as waking records it.
    t.world.suspendLifecycle();
    auto& b = go.addComponent<ScalingBar>();
    b.scaleType = axis;
    b.precentage = precentage;
    t.world.resumeLifecycle({&go});
    return b;
}
}  // namespace

TEST(ScalingBar, ScalesOneAxisOfTheScaleItWokeWith) {
    struct Case {
        ScaleOn axis;
        float precentage;
        Vector3 expected;
    };
    // The chosen axis is the recorded scale times the percentage: 50 on Y gives 3 * 0.5 = 1.5, and
    // 25 on X gives 2 * 0.25 = 0.5. The other two axes stay as they were.
    const Case cases[] = {
        {ScaleOn::Y, 50, {2, 1.5f, 4}},
        {ScaleOn::Y, 100, {2, 3, 4}},
        {ScaleOn::Y, 0, {2, 0, 4}},
        {ScaleOn::X, 25, {0.5f, 3, 4}},
    };
    for (const Case& c : cases) {
        TestWorld t;
        ScalingBar& b = bar(t, c.axis, {2, 3, 4}, c.precentage);
        t.step();
        Vector3 s = b.transform().localScale();
        EXPECT_FLOAT_EQ(s.x, c.expected.x) << c.precentage;
        EXPECT_FLOAT_EQ(s.y, c.expected.y) << c.precentage;
        EXPECT_FLOAT_EQ(s.z, c.expected.z) << c.precentage;
    }
}

TEST(ScalingBar, FollowsChangesFromItsRecordedScaleNotFromTheLastOne) {
    TestWorld t;
    ScalingBar& b = bar(t, ScaleOn::Y, {1, 2, 1}, 50);
    t.step();
    b.setPrecentage(25);
    t.step();
    // A quarter of the recorded 2 is 0.5; a quarter of the current 1 would be 0.25, and 100 could
    // then never lead back to 2.
    EXPECT_FLOAT_EQ(b.transform().localScale().y, 0.5f);
    b.setPrecentage(100);
    t.step();
    EXPECT_FLOAT_EQ(b.transform().localScale().y, 2);
}

TEST(ScalingBar, WritingClampsTheValue) {
    TestWorld t;
    ScalingBar& b = bar(t, ScaleOn::Y, {1, 1, 1}, 0);
    const float in[] = {150, -3, 42};
    const float out[] = {100, 0, 42};
    for (int i = 0; i < 3; ++i) {
        b.setPrecentage(in[i]);
        EXPECT_FLOAT_EQ(b.precentage, out[i]);
    }
}

TEST(ScalingBar, AValueOutOfRangeInTheFieldIsAnErrorEveryFrame) {
    TestWorld t;
    ScalingBar& b = bar(t, ScaleOn::Y, {1, 2, 1}, 50);
    t.step();
    // Writing the field goes past the clamp in setPrecentage(), so the frame itself must reject
    // 120. The scale stays at 1, the 50 percent drawn before.
    b.precentage = 120;
    t.step(2);
    EXPECT_EQ(t.console.count(LogType::Exception, "precentage must be within 0..100"), 2);
    EXPECT_FLOAT_EQ(b.transform().localScale().y, 1);
}

TEST(ScalingBar, CalculatesPercentages) {
    // Whole numbers must not be divided as integers, where 1 / 4 would give 0.
    EXPECT_FLOAT_EQ(ScalingBar::calculatePrecentage(1, 4), 25);
    EXPECT_FLOAT_EQ(ScalingBar::calculatePrecentage(3, 3), 100);
    EXPECT_FLOAT_EQ(ScalingBar::calculatePrecentage(1.5f, 6.0f), 25);
    // A total of zero gives 0 instead of a division by zero, for whole numbers and floats alike.
    EXPECT_FLOAT_EQ(ScalingBar::calculatePrecentage(2, 0), 0);
    EXPECT_FLOAT_EQ(ScalingBar::calculatePrecentage(2.0f, 0.0f), 0);
}
