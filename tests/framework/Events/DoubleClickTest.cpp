/*
 * Taps one piece at set times and checks which clicks arrive as CLICK and which as DOUBLE_CLICK.
 * Each case gives its tap times in seconds; the test turns them into frames, queues all the taps
 * ahead, steps past the last one and compares only the click events.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/framework/Events/PointerFixture.h"

using namespace engine;
using namespace OskUtils::Events;

namespace {

struct ClickTimes {
    bool hasDoubleClick;
    std::vector<double> seconds;  // after the first click
    Heard types;
};

class DoubleClicks : public PointerTest, public testing::WithParamInterface<ClickTimes> {};

InputEvent touch(InputEvent::Kind kind, Vector2 at) {
    InputEvent e{kind, at};
    return e;
}

}  // namespace

TEST_P(DoubleClicks, FollowTheTimeSinceTheLastSingleClick) {
    place(on("A", "Default", 0)).getComponent<MouseEventSystem>()->hasDoubleClick = GetParam().hasDoubleClick;
    tw.step();
    // The first tap lies 60 frames ahead, so the whole series is queued before the world gets to
    // it.
    const uint64_t first = tw.world.clock().frameCount() + 60;
    uint64_t last = first;
    // Times are rounded to whole frames at 60 a second: 0.45 s is frame 27 after the first tap,
    // 0.5 s is frame 30.
    for (double s : GetParam().seconds) {
        // A whole tap inside one frame: down, up and the click come together.
        last = first + uint64_t(std::lround(s * 60));
        tw.input.pushAtFrame(last, touch(InputEvent::Kind::TouchDown, screenOf({0, 0})));
        tw.input.pushAtFrame(last, touch(InputEvent::Kind::TouchUp, screenOf({0, 0})));
    }
    while (tw.world.clock().frameCount() <= last) tw.step();

    Heard clicks;
    // The ending CLICK fits DOUBLE_CLICK too, and substr(2) cuts off the leading "A:".
    for (const std::string& h : heard)
        if (h.ends_with("CLICK")) clicks.push_back(h.substr(2));
    EXPECT_EQ(clicks, GetParam().types);
}

INSTANTIATE_TEST_SUITE_P(
    Timings, DoubleClicks,
    testing::Values(ClickTimes{true, {0.0, 0.3, 0.6}, {"CLICK", "DOUBLE_CLICK", "CLICK"}},
                    ClickTimes{true, {0.0, 0.3, 0.45}, {"CLICK", "DOUBLE_CLICK", "DOUBLE_CLICK"}},
                    ClickTimes{true, {0.0, 0.5}, {"CLICK", "DOUBLE_CLICK"}},
                    ClickTimes{true, {0.0, 0.55, 0.9, 1.5, 1.9}, {"CLICK", "CLICK", "DOUBLE_CLICK", "CLICK", "DOUBLE_CLICK"}},
                    ClickTimes{false, {0.0, 0.1, 0.2}, {"CLICK", "CLICK", "CLICK"}}));
