/*
 * Checks how a control slides between its visible and hidden positions, with simulated time. Hide
 * and Show start a move that later steps carry on, so a test starts it, steps, and reads the
 * position. A plain object moves its transform; one on a canvas moves its anchored position.
 */
#include "framework/Interface/Video/VideoControlElement.h"

#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/UI/RectTransform.h"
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
    // Half of the second covers half of the way from 0 to -4. The tolerance allows for whole
    // frames.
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
    // A quarter of the way was covered, so the way back takes about 0.25 seconds and 0.3 is
    // enough. At a full second for the rest, it would still be near -0.7.
    t.stepSeconds(0.3);
    EXPECT_FLOAT_EQ(y(), 0.0f);
    EXPECT_TRUE(element->showing);
    EXPECT_FALSE(element->isMoving());
}

TEST(VideoControlElementOnACanvas, MovesItsAnchoredPosition) {
    TestWorld t;
    t.loadSceneText(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Bar", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [200, 200]}},
                                       {"type": "VideoControlElement", "fields": {"visiblePosition": [0, 0, 0], "hiddenPosition": [0, -300, 0]}}]}]}]})");
    auto* bar = t.find("Canvas/Bar");
    auto* element = bar->getComponent<VideoControlElement>();
    element->Hide(0.5f);
    t.stepSeconds(0.6);
    EXPECT_FLOAT_EQ(bar->getComponent<engine::RectTransform>()->anchoredPosition().y, -300.0f);
    EXPECT_FALSE(element->showing);
}
