#include "engine/Platform/Application.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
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

// A film extracted into a data folder given as "d8" was looked for under the streaming
// assets ("StreamingAssets/d8/osk_tmp.mp4").
TEST(ApplicationTest, ADataFolderGivenRelativeToTheWorkingFolderIsKeptAbsolute) {
    std::filesystem::path before = Application::persistentDataPath();
    Application::setPersistentDataPath("osk-relative-data");
    std::filesystem::path data = Application::persistentDataPath();
    EXPECT_TRUE(data.is_absolute()) << data;
    EXPECT_EQ(data, std::filesystem::current_path() / "osk-relative-data");
    std::filesystem::remove_all(data);
    Application::setPersistentDataPath(before);
}
