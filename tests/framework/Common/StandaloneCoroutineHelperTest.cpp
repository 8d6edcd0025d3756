/*
 * Checks the helper that runs a coroutine on a host object, either one it creates by name or one
 * passed in. The tests record the frame of each resumption to show that waits are ignored, then
 * check what becomes of the host after a normal end and after an exception.
 */
#include "framework/Common/StandaloneCoroutineHelper.h"

#include <gtest/gtest.h>

#include "engine/Core/Time.h"
#include "tests/support/TestWorld.h"

using OskUtils::Common::StandaloneCoroutineHelper;
using Mode = StandaloneCoroutineHelper::DestroyMode;

namespace {
// Fills one entry per part, three in all. The vector is held by reference and must live until the
// last part has run.
engine::Routine waitsTwoSeconds(std::vector<uint64_t>& steps) {
    steps.push_back(engine::Time::frameCount());
    co_await engine::waitForSeconds(2);
    steps.push_back(engine::Time::frameCount());
    co_await engine::waitForSeconds(2);
    steps.push_back(engine::Time::frameCount());
}
}  // namespace

TEST(StandaloneCoroutineHelper, StepsTheRoutineEveryFrameWhateverItWaitsFor) {
    TestWorld t;
    t.step();
    std::vector<uint64_t> steps;
    StandaloneCoroutineHelper::StartCoroutine(waitsTwoSeconds(steps), "CURL_MONITOR", Mode::DELAYED, false);
    // The first part runs inside StartCoroutine, before any step.
    EXPECT_EQ(steps.size(), 1u);
    t.step();
    EXPECT_EQ(steps.size(), 2u) << "advanced on the very next frame";
    EXPECT_EQ(steps[1], steps[0] + 1);
    t.step(2);
    EXPECT_EQ(t.find("CURL_MONITOR"), nullptr) << "destroyed at the end of the frame it finished";
}

TEST(StandaloneCoroutineHelper, DestroyModesKeepOrRemoveTheHost) {
    for (Mode mode : {Mode::NONE, Mode::DELAYED, Mode::IMMIDIATE}) {
        TestWorld t;
        engine::Ref<engine::GameObject> host(t.world.createObject("Host"));
        std::vector<uint64_t> steps;
        StandaloneCoroutineHelper::StartCoroutine(waitsTwoSeconds(steps), *host, mode, true);
        // Two steps finish the remaining parts; the third leaves time for a delayed destruction.
        t.step(3);
        EXPECT_EQ(steps.size(), 3u);
        EXPECT_EQ(bool(host), mode == Mode::NONE);
    }
}

TEST(StandaloneCoroutineHelper, AThrowingStepDestroysTheHostAndIsReported) {
    TestWorld t;
    auto bad = []() -> engine::Routine {
        // Waiting first moves the throw into a later step, out of the StartCoroutine call.
        co_await engine::nextFrame();
        throw std::runtime_error("download failed");
    };
    StandaloneCoroutineHelper::StartCoroutine(bad(), "Runner", Mode::DELAYED, false);
    t.step(3);
    EXPECT_EQ(t.find("Runner"), nullptr);
    EXPECT_EQ(t.console.count(engine::LogType::Exception, "download failed"), 1);
}
