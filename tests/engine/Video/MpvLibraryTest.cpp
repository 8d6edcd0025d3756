/*
 * Checks how video playback meets a media library that is missing, wrong or working, and how the
 * loaded library is shared. The first tests swap the library's file name, open a film through a
 * player and look at its events and the console. The last one acquires the library directly and
 * calls its functions. The file name is shared state, so it must be set before the open that
 * should feel it.
 */
#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "engine/Video/MpvLibrary.h"
#include "engine/Video/VideoPlayer.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

struct BadLibrary {
    const char* file;
    const char* says;  // part of the error line
};

class MpvLibraryBad : public testing::TestWithParam<BadLibrary> {
protected:
    TestWorld t;  // puts the library's name back when it goes
};

TEST_P(MpvLibraryBad, MakesTheFilmFailWithPlayerUnavailableAndALineNamingTheLibrary) {
    const BadLibrary& bad = GetParam();
    MpvLibrary::setFileName(bad.file);
    // The handlers below are added before openMedia, so an error raised during the open itself
    // would be counted too.
    VideoPlayer& player = t.world.createObject("Screen").addComponent<VideoPlayer>();
    std::vector<VideoError> errors;
    int ready = 0;
    player.error.add([&](VideoError e) { errors.push_back(e); });
    player.readyToPlay.add([&] { ++ready; });
    player.openMedia("test/film2s.mp4");
    // Five frames give the failure time to be reported, and would also show an error that is
    // repeated on later frames.
    t.step(5);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], VideoError::PlayerUnavailable);
    EXPECT_EQ(ready, 0);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(player.frame().empty());
    ASSERT_EQ(t.console.count(LogType::Error), 1) << testing::PrintToString(t.console.texts(LogType::Error));
    // The first check allows one error line in total; these two look for parts of it, so the film,
    // the library and the reason must stand in the same line.
    EXPECT_EQ(t.console.count(LogType::Error, "film2s.mp4: PLAYER_UNAVAILABLE (the media library " + std::string(bad.file)), 1)
        << testing::PrintToString(t.console.texts(LogType::Error));
    EXPECT_EQ(t.console.count(LogType::Error, bad.says), 1) << testing::PrintToString(t.console.texts(LogType::Error));

    // With the library back, the same player plays the film.
    MpvLibrary::setFileName(MpvLibrary::defaultFileName);
    player.openMedia("test/film2s.mp4");
    EXPECT_TRUE(t.stepUntil([&] { return ready > 0; }, 10));
    EXPECT_FALSE(player.frame().empty());
    // Still the one error from before: the second open added none.
    EXPECT_EQ(errors.size(), 1u);
}

// The two cases fail at different stages: the first file cannot be loaded, while the second loads
// but lacks the function looked up in it.
INSTANTIATE_TEST_SUITE_P(Libraries, MpvLibraryBad,
                         testing::Values(BadLibrary{"libosk-no-such-media-library.so.2", "could not be loaded"},
                                         // A real library, but not the media library.
                                         BadLibrary{"libm.so.6", "has no function mpv_client_api_version"}),
                         [](const testing::TestParamInfo<BadLibrary>& info) { return info.index == 0 ? "Missing" : "NotTheMediaLibrary"; });

TEST(MpvLibrary, IsSharedWhileHeldAndLoadedAgainAfterwards) {
    std::string whyNot;
    auto first = MpvLibrary::acquire(whyNot);
    ASSERT_NE(first, nullptr) << whyNot;
    auto second = MpvLibrary::acquire(whyNot);
    // Equal pointers show that the second holder got the same loaded library and not a copy.
    EXPECT_EQ(first, second);
    EXPECT_NE(first->create, nullptr);
    EXPECT_NE(first->render_context_render, nullptr);
    // The upper 16 bits hold the major version and the lower 16 the minor one, so a library with
    // another minor version than the header still passes.
    EXPECT_EQ(first->client_api_version() >> 16, MPV_CLIENT_API_VERSION >> 16);
    // Both holders have to let go here; one left over would keep the library loaded and the next
    // acquire would prove nothing new.
    first.reset();
    second.reset();

    // Let go by every holder, it is loaded again for the next one and works.
    auto again = MpvLibrary::acquire(whyNot);
    ASSERT_NE(again, nullptr) << whyNot;
    mpv_handle* mpv = again->create();
    ASSERT_NE(mpv, nullptr);
    again->terminate_destroy(mpv);
}

}  // namespace
