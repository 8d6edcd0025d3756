#include "framework/Interface/Video/VideoControlElement.h"

#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "tests/support/TestWorld.h"

using OskUtils::Interface::Video::VideoControlElement;

namespace {
struct ControlWorld : ::testing::Test {
    TestWorld t;
    VideoControlElement* element = nullptr;
    ControlWorld() {
        auto& go = t.world.createObject("Control");
        element = &go.addComponent<VideoControlElement>();
        element->visiblePosition = {0, 0, 0};
        element->hiddenPosition = {0, -4, 0};
    }
    float y() const { return element->transform().position().y; }
};
}  // namespace

TEST_F(ControlWorld, AWholeMoveTakesTheGivenTimeAtAnEvenPace) {
    element->Hide(1.0f);
    t.stepSeconds(0.5);
    EXPECT_NEAR(y(), -2.0f, 0.15f) << "linear";
    t.stepSeconds(0.6);
    EXPECT_FLOAT_EQ(y(), -4.0f);
    EXPECT_FALSE(element->showing);
}

TEST_F(ControlWorld, TurningBackMidWayStopsWhereItIsAndTakesOnlyItsShareOfTheTime) {
    element->Hide(1.0f);
    t.stepSeconds(0.25);
    float turnedAt = y();
    element->Show(1.0f);
    EXPECT_FLOAT_EQ(y(), turnedAt) << "the first move is dropped, not completed";
    t.stepSeconds(0.3);
    EXPECT_FLOAT_EQ(y(), 0.0f);
    EXPECT_TRUE(element->showing);
    EXPECT_FALSE(element->isMoving());
}
