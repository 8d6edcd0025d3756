/*
 * Pins the names, numbers and order of the SettingsType keys, going from type to name and back
 * again, and the numbers of MobileVideoPlaybackMode.
 */
#include "framework/Data/SettingsType.h"

#include <gtest/gtest.h>

#include "framework/Data/MobileVideoPlaybackMode.h"

using namespace OskUtils::Data;

// The names are the keys of settings files already written, the numbers their values.
TEST(SettingsType, KeepsTheNamesAndValuesOfTheFileFormat) {
    const std::pair<const char*, int> keys[] = {
        {"RESOLUTION", 0},     {"BACKGROUND_VOLUME", 1}, {"SFX_VOLUME", 2},         {"VOICE_VOLUME", 3},
        {"MOVIE_VOLUME", 4},   {"QUALITY", 5},           {"PLAYED_INTRO", 6},       {"OFFLINE_VIDEO", 7},
        {"GGS_ASK_STATE", 8},  {"GGS_AUTO_LOGIN", 9},    {"PROMPT_FOR_UPDATE", 12}, {"ACCEPTED_PRIVACY_POLICY", 13},
        {"VERSION", 14},       {"MOBILE_VIDEO_PLAYBACK_MODE", 15},
    };
    // Stops the test on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(allSettingsTypes().size(), std::size(keys));
    for (size_t i = 0; i < std::size(keys); ++i) {
        SettingsType type = allSettingsTypes()[i];
        EXPECT_STREQ(toString(type), keys[i].first);
        // The number is not the position: after 9 comes 12, so index 10 holds 12.
        EXPECT_EQ(int(type), keys[i].second);
        EXPECT_EQ(settingsTypeNamed(keys[i].first), type);
    }
    // The lookup is case-sensitive, and an unknown name gives nullopt.
    EXPECT_EQ(settingsTypeNamed("version"), std::nullopt);
    EXPECT_EQ(int(MobileVideoPlaybackMode::FROM_STREAMING_ASSETS), 0);
    EXPECT_EQ(int(MobileVideoPlaybackMode::FROM_FILE_SYSTEM), 1);
}
