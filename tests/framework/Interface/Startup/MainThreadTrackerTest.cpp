/*
 * Checks that the first tracker makes its thread the main thread, that a second one only logs, and
 * that another thread is told apart.
 */
#include "framework/Interface/Startup/MainThreadTracker.h"

#include <gtest/gtest.h>

#include <thread>

#include "tests/support/TestWorld.h"

using OskUtils::Interface::MainThreadTracker;
using engine::LogType;

TEST(MainThreadTracker, TheFirstTrackerNamesTheMainThreadAndASecondChangesNothing) {
    TestWorld t;
    // The remembered thread is static and may come from an earlier test; without one, the answer
    // is true plus a warning.
    MainThreadTracker::forget();
    EXPECT_TRUE(MainThreadTracker::IsMainThread());
    EXPECT_EQ(t.console.count(LogType::Warning, "must be added at least once"), 1);
    t.world.createObject("A").addComponent<MainThreadTracker>();
    t.world.createObject("B").addComponent<MainThreadTracker>();
    EXPECT_EQ(t.console.count(LogType::Log, "added more than once"), 1);
    EXPECT_TRUE(MainThreadTracker::IsMainThread());
    // Starts as true, so the check below passes only if the worker really wrote false.
    bool onWorker = true;
    std::thread([&] { onWorker = MainThreadTracker::IsMainThread(); }).join();
    EXPECT_FALSE(onWorker);
}
