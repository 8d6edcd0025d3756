/*
 * Checks that asking for the current world when none exists ends the process with a message.
 */
#include <gtest/gtest.h>

#include "engine/Core/World.h"

using namespace engine;

TEST(WorldDeathTest, TheCurrentWorldIsAProgrammerErrorWhenThereIsNone) {
    ASSERT_FALSE(World::exists());
    EXPECT_DEATH(World::current(), "no world exists");
}
