#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "engine/Platform/Preferences.h"
#include "tests/support/TestWorld.h"

using namespace engine;

TEST(Preferences, ValuesKeepTheirTypes) {
    TestWorld t;
    Preferences::setInt("level", 3);
    Preferences::setFloat("volume", 0.25f);
    Preferences::setString("name", "Ană");
    EXPECT_EQ(Preferences::getInt("level"), 3);
    EXPECT_FLOAT_EQ(Preferences::getFloat("volume"), 0.25f);
    EXPECT_EQ(Preferences::getString("name"), "Ană");
    EXPECT_EQ(Preferences::getInt("volume", -1), -1) << "a float is not an int";
    EXPECT_TRUE(Preferences::hasKey("name"));
    Preferences::deleteKey("name");
    EXPECT_FALSE(Preferences::hasKey("name"));
    EXPECT_EQ(Preferences::getString("name", "none"), "none");
}

TEST(Preferences, AWriteJustBeforeAKillIsReadBackAfterARestart) {
    TestWorld t;
    Preferences::close();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Preferences::setString("last", "written before the kill");
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    Preferences::close();
    EXPECT_EQ(Preferences::getString("last"), "written before the kill");
}
