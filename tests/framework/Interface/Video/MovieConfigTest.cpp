/*
 * Checks that the pending film record is a single slot: a second Create replaces the first, and
 * Consume hands it out once and leaves the slot empty.
 */
#include "framework/Interface/Video/MovieConfig.h"

#include <gtest/gtest.h>

using OskUtils::Interface::Video::MovieConfig;

TEST(MovieConfig, TheSlotHoldsTheLatestRecordOnce) {
    MovieConfig::Create("a.mp4", "Interface", "", true, false, false, false, false, MovieConfig::MovieType::NORMAL, false);
    // Differs from the first record in most fields, so values left over from that one would show.
    MovieConfig::Create("b.mp4", "Interface", "Prev", false, true, true, true, true, MovieConfig::MovieType::FORCED_TEMP_FILE, true);
    ASSERT_TRUE(MovieConfig::Exists());
    auto c = MovieConfig::Consume();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->targetMovie, "b.mp4");
    EXPECT_EQ(c->prevScene, "Prev");
    EXPECT_FALSE(c->skipable);
    EXPECT_TRUE(c->hideBackButton);
    EXPECT_EQ(c->type, MovieConfig::MovieType::FORCED_TEMP_FILE);
    EXPECT_EQ(MovieConfig::Consume(), nullptr);
    EXPECT_FALSE(MovieConfig::Exists());
}
