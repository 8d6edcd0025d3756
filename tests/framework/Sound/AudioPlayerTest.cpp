/*
 * Plays the song screen in a test world through mouse presses at fixed pixels, and checks the
 * player, its sound, sliders and buttons. open() prepares the saved volume, the shared managers
 * and the chapter, loads the scene and runs a frame, after which the song is already playing.
 * Tests then move time on with steps, because input, seeking and the end of a song are handled
 * frame by frame. Position and volume are read back from the sound itself as well as from the
 * sliders.
 */
#include "framework/Sound/AudioPlayer.h"

#include <gtest/gtest.h>

#include "engine/Platform/Screen.h"
#include "framework/Data/SaveDataManager.h"
#include "framework/Interface/Events/NavigationEventSystem.h"
#include "framework/Sound/AudibleSound.h"
#include "framework/Sound/SoundClip.h"
#include "framework/Sound/SoundLayer.h"
#include "tests/framework/Sound/SoundTestSupport.h"

using namespace OskUtils::Sound;
using OskUtils::Data::SaveDataManager;
using engine::LogType;
using engine::Vector2;

namespace {

// Screen pixels of the song screen's controls (a 1920 x 1080 screen, the bar at the bottom).
const Vector2 playAt{150, 115}, stopAt{340, 115}, backAt{130, 960};
// A point of a slider's slide area at a fraction of its length.
Vector2 seekAt(float t) { return {485 + 830 * t, 115}; }
// 0 is the left end at x 1525 and 1 the right end at x 1835, so 0.25 presses at x 1602.5.
Vector2 volumeAt(float t) { return {1525 + 310 * t, 115}; }

class AudioPlayerTest : public testing::Test {
protected:
    // The pixel positions above hold only for this size, so it is set before a scene is loaded.
    AudioPlayerTest() { engine::Screen::setFixedSize(1920, 1080); }

    // The song screen of chapter `chapter`, after its first frame, with the film volume stored.
    AudioPlayer& open(int chapter, float movieVolume = 1.0f) {
        // The volume, the resets and the chapter come before loading, because the song starts
        // during the first frame. The resets also keep sounds and listeners of an earlier screen
        // out of this one.
        SaveDataManager::getInstance().MovieVolume(movieVolume);
        OskUtils::Interface::Events::NavigationEventSystem::reset();
        SoundManager::reset();
        AudioPlayer::globalIndex = chapter;
        t.loadScene("Songs");
        t.step();
        AudioPlayer* player = t.world.findObjectOfType<AudioPlayer>();
        EXPECT_NE(player, nullptr);
        return *player;
    }
    // Press and release fall in separate frames, so the screen sees both.
    void click(Vector2 at) {
        t.mouseDown(at);
        t.step();
        t.mouseUp(at);
        t.step();
    }
    // An unset reference counts as not shown.
    static bool shown(const engine::Ref<engine::Button>& b) { return b && b->gameObject().activeSelf(); }

    TestWorld t;
};

}  // namespace

TEST_F(AudioPlayerTest, TheSongStartsAtOnceWithTheStoredFilmVolumeAndTheChaptersPicture) {
    AudioPlayer& p = open(2, 0.6f);
    ASSERT_NE(p.sound, nullptr);
    EXPECT_TRUE(p.sound->isPlaying());
    EXPECT_EQ(p.sound->Name(), "cap2");
    EXPECT_FLOAT_EQ(p.sound->ActualVolume(), 0.6f);
    EXPECT_FLOAT_EQ(p.volume->value(), 0.6f);
    EXPECT_FLOAT_EQ(p.volume->maxValue(), 1.0f);
    // The bar is scaled in seconds, so its largest value is the length of this song.
    EXPECT_NEAR(p.seekBar->maxValue(), 7.04, 0.01);
    EXPECT_EQ(p.mainClip->ParentLayer()->Name(), "VOICE");
    EXPECT_FALSE(shown(p.playButton));
    EXPECT_TRUE(shown(p.pauseButton));
    ASSERT_NE(p.image, nullptr);
    EXPECT_EQ(p.image->CurrentChild()->name(), "Animals");
    for (const char* other : {"Pictures/Winter", "Pictures/Water", "Pictures/Town"})
        EXPECT_FALSE(t.world.find(other)->activeSelf()) << other;
    EXPECT_EQ(t.console.count(LogType::Error), 0);
    EXPECT_EQ(t.console.count(LogType::Warning), 0);
}

TEST_F(AudioPlayerTest, PauseKeepsThePlaceAndPlayGoesOnFromIt) {
    AudioPlayer& p = open(1);
    auto song = p.sound;
    click(playAt);  // the pause control, in the place of play
    EXPECT_FALSE(song->isPlaying());
    EXPECT_EQ(p.sound, song);
    EXPECT_TRUE(shown(p.playButton));
    EXPECT_FALSE(shown(p.pauseButton));
    EXPECT_EQ(p.sManager->getAudibleSoundByName("cap1"), (AudibleSounds{song}));  // paused, still listed
    // Taken after the pause, so half a second of further frames must leave it exactly the same.
    double pausedAt = song->Position();
    t.stepSeconds(0.5);
    EXPECT_EQ(song->Position(), pausedAt);

    click(playAt);
    EXPECT_EQ(p.sound, song);
    EXPECT_TRUE(song->isPlaying());
    EXPECT_GE(song->Position(), pausedAt);
    EXPECT_FALSE(shown(p.playButton));
    EXPECT_TRUE(shown(p.pauseButton));
}

TEST_F(AudioPlayerTest, StopForgetsTheSongAndPlayStartsItAfresh) {
    AudioPlayer& p = open(1);
    auto song = p.sound;
    // Lets the song move on first, so the stop has a position to forget.
    t.stepSeconds(0.3);
    click(stopAt);
    EXPECT_EQ(p.sound, nullptr);
    EXPECT_FALSE(song->isPlaying());
    EXPECT_TRUE(shown(p.playButton));
    EXPECT_EQ(p.seekBar->value(), 0.0f);

    click(playAt);
    ASSERT_NE(p.sound, nullptr);
    EXPECT_NE(p.sound, song);
    // Less than the 0.3 seconds played before the stop, so the song did not continue from there.
    EXPECT_LT(p.sound->Position(), 0.2);
    EXPECT_TRUE(p.sound->isPlaying());
}

TEST_F(AudioPlayerTest, TheEndOfTheSongLeavesTheScreenIdle) {
    AudioPlayer& p = open(3);
    // Jumps to 0.05 seconds before the end, and the 0.2 seconds that follow carry it past.
    p.sound->Position(p.sound->Length() - 0.05);
    t.stepSeconds(0.2);
    EXPECT_EQ(p.sound, nullptr);
    EXPECT_TRUE(shown(p.playButton));
    EXPECT_FALSE(shown(p.pauseButton));
    EXPECT_FALSE(p.seeking);
    EXPECT_EQ(p.seekBar->value(), 0.0f);
}

TEST_F(AudioPlayerTest, TheVolumeSliderSetsTheSongAndTheStoredFilmVolume) {
    AudioPlayer& p = open(1);
    // A press on the slide area moves the slider there at once. The tolerance allows for the pixel
    // position.
    click(volumeAt(0.25f));
    EXPECT_NEAR(p.volume->value(), 0.25f, 0.01f);
    EXPECT_NEAR(p.sound->ActualVolume(), 0.25f, 0.01f);
    EXPECT_NEAR(SaveDataManager::getInstance().MovieVolume(), 0.25f, 0.01f);  // what films play at too

    // The song is on the voice layer: a change of that layer still reaches it.
    p.sManager->getLayerByName("VOICE")->Volume(0.5f);
    EXPECT_FLOAT_EQ(p.sound->ActualVolume(), 0.5f);
}

TEST_F(AudioPlayerTest, ReleasingTheSeekBarMovesTheSongAndResumesOnlyAPlayingOne) {
    // Covers a paused and a playing song. Each round opens the screen anew, so the first leaves
    // nothing for the second.
    struct Case {
        bool paused;
        float to;
    } cases[] = {{true, 0.5f}, {false, 0.75f}};
    for (auto& c : cases) {
        AudioPlayer& p = open(1);
        double length = p.sound->Length();
        if (c.paused) click(playAt);
        // Drops the messages of opening and pausing, leaving only those of the drag.
        t.console.clear();
        // The button is held until mouseUp below, which keeps the player seeking. Meanwhile the
        // bar must not be pulled back to the song's own position.
        t.mouseDown(seekAt(c.to));
        t.step();
        EXPECT_TRUE(p.seeking) << c.paused;
        t.stepSeconds(0.2);  // the bar stays where it was pressed
        EXPECT_NEAR(p.seekBar->value(), length * c.to, 0.05) << c.paused;
        t.mouseUp(seekAt(c.to));
        t.step();
        EXPECT_FALSE(p.seeking);
        EXPECT_TRUE(t.console.contains("should start seeking!"));
        EXPECT_TRUE(t.console.contains("should stop seeking!"));
        EXPECT_NEAR(p.sound->Position(), length * c.to, 0.1) << c.paused;
        // Seeking keeps the earlier state: a paused song moves but stays silent, a playing one
        // goes on.
        EXPECT_EQ(p.sound->isPlaying(), !c.paused);
        EXPECT_EQ(shown(p.playButton), c.paused);
    }
}

TEST_F(AudioPlayerTest, TheBackControlAsksForTheChapterScreen) {
    open(1);
    std::vector<OskUtils::Interface::Events::NavigationEventParams> asked;
    // Added after open(), which resets the event system and would otherwise drop the listener.
    OskUtils::Interface::Events::NavigationEventSystem::getInstance().addNavigationStartListener(
        [&](const auto& params) { asked.push_back(*params); });
    click(backAt);
    ASSERT_FALSE(asked.empty());
    // The number of requests is left open, but each one must be a start towards the chapter screen
    // with no target name.
    for (auto& a : asked) {
        EXPECT_EQ(a.type, OskUtils::Interface::Events::EventType::START);
        EXPECT_EQ(a.targetType, OskUtils::Interface::Events::NavigationTargetType::CAPITOL);
        EXPECT_EQ(a.navigationTarget, "");
    }
}

TEST_F(AudioPlayerTest, TheSongLeavesMemoryWithItsScreen) {
    AudioPlayer& p = open(4);
    // A weak pointer does not keep the clip alive, so it can show when the last owner lets go.
    std::weak_ptr<engine::AudioClip> song = p.rAudio;
    // Fetched while the player still exists, since `p` must not be used once its object is
    // destroyed.
    auto voice = p.sManager->getLayerByName("VOICE");
    EXPECT_TRUE(voice->hasSound("cap4"));
    t.world.destroy(p.gameObject());
    // The destruction is completed by the next frame, so the checks come after it.
    t.step();
    EXPECT_TRUE(song.expired());
    EXPECT_FALSE(voice->hasSound("cap4"));
    for (auto* source : t.world.findObjectsOfType<engine::AudioSource>()) EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioPlayerTest, AMissingSongLeavesTheScreenIdleWithAnErrorNamingIt) {
    // There is no song for chapter 9. The error is logged during opening, and the player itself
    // still exists.
    AudioPlayer& p = open(9);
    EXPECT_EQ(t.console.count(LogType::Error, "Songs/cap9"), 1);
    // Further frames give a late start the chance to show; the screen has to stay idle.
    t.step(2);
    EXPECT_EQ(p.sound, nullptr);
    EXPECT_TRUE(shown(p.playButton));
}
