#include "engine/Platform/Application.h"

#include <gtest/gtest.h>

#include <csignal>
#include <thread>

using engine::Application;

// The quit request comes from signal handlers and other threads while the main loop
// reads it; under the thread sanitizer a plain flag here is a reported race.
TEST(ApplicationTest, AQuitRequestedOnAnotherThreadReachesTheMainLoopWithItsCode) {
    Application::resetQuit();
    std::thread asker([] { Application::quit(128 + SIGTERM); });
    while (!Application::quitRequested()) std::this_thread::yield();
    asker.join();
    EXPECT_EQ(Application::exitCode(), 128 + SIGTERM);
    Application::resetQuit();
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_EQ(Application::exitCode(), 0);
}
