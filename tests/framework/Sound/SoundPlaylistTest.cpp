/*
 * Checks playlists, which play a list of clips one after another through the sound manager and
 * move on when the current sound completes. The tests log jump and completion events as text and
 * compare the whole log, so a missing, extra or misplaced event fails. Pausing, stopping and
 * jumping act on the current step and decide whether its end still advances the list. The later
 * tests watch lifetimes through weak pointers: a step that can still end keeps its playlist alive
 * without an outside handle, and other states must not.
 */
#include "framework/Sound/SoundPlaylist.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "framework/Sound/AudibleSound.h"
#include "framework/Sound/SoundClip.h"
#include "framework/Sound/SoundLayer.h"
#include "tests/framework/Sound/SoundTestSupport.h"

using namespace OskUtils::Sound;

namespace {

// Three short clips: blip (0.1 s), the 0.5 s flac tone, blip again.
class SoundPlaylistTest : public testing::Test, public SoundWorld {
protected:
    // The first and last steps are the same clip object, so steps have to be told apart by index.
    // The listeners log the index after the move and whether the playlist still counts as playing
    // when it completes.
    SoundPlaylistTest() {
        auto blip = clip("Test/blip");
        sounds = {blip, clip("Test/tone.flac"), blip};
        playlist = sm->createPlaylist(sounds);
        playlist->PlaylistJump.add([this](SoundPlaylist& p) { events.push_back("jump " + std::to_string(p.currentSoundIndex())); });
        playlist->PlaylistComplete.add([this](SoundPlaylist& p) {
            events.push_back(std::string("complete, playing ") + (p.isPlaying() ? "yes" : "no"));
        });
    }

    SoundClips sounds;
    std::shared_ptr<SoundPlaylist> playlist;
    std::vector<std::string> events;
};

}  // namespace

TEST_F(SoundPlaylistTest, PlaysEveryStepInOrderAndThenCompletes) {
    // 0.1 + 0.5 + 0.1 seconds.
    EXPECT_NEAR(playlist->totalLength(), 0.7, 1e-3);
    EXPECT_FALSE(playlist->isPlaying());
    playlist->Play();
    EXPECT_TRUE(playlist->isPlaying());
    ASSERT_NE(playlist->currentSound(), nullptr);
    EXPECT_EQ(playlist->currentSound()->Name(), "blip");
    EXPECT_EQ(playlist->currentSound()->target(), sm->defaultPlayer());

    // 0.15 s is past the first clip, 0.65 s past the second at about 0.6, and 0.85 s past the
    // whole 0.7. Each stop has some frames to spare.
    t.stepSeconds(0.15);
    EXPECT_EQ(events, std::vector<std::string>{"jump 1"});
    EXPECT_EQ(playlist->currentSound()->Name(), "tone");
    t.stepSeconds(0.5);
    EXPECT_EQ(events, (std::vector<std::string>{"jump 1", "jump 2"}));
    t.stepSeconds(0.2);
    EXPECT_EQ(events, (std::vector<std::string>{"jump 1", "jump 2", "complete, playing no"}));
    EXPECT_FALSE(playlist->isPlaying());
    // Completion leaves the index on the last step and does not wind back to 0.
    EXPECT_EQ(playlist->currentSoundIndex(), 2);
    t.stepSeconds(1.0);
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(SoundPlaylistTest, AJumpPastTheEndIsRefusedAndTheStepGoesOn) {
    playlist->Play();
    auto current = playlist->currentSound();
    try {
        // The highest valid index for three clips is 2. The range is checked before the current
        // sound is touched, so a refused jump neither stops it nor raises an event.
        playlist->stopAndGoto(3);
        FAIL() << "jumped to 3";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Index 3 is out of range. Max index is: 2");
    }
    EXPECT_THROW(playlist->stopAndGoto(-1), std::out_of_range);
    EXPECT_EQ(playlist->currentSound(), current);
    EXPECT_TRUE(playlist->isPlaying());
    EXPECT_EQ(sm->getAudibleSounds(), (AudibleSounds{current}));
    EXPECT_TRUE(events.empty());
}

TEST_F(SoundPlaylistTest, AJumpStopsTheStepAndPlaysFromTheNewOne) {
    playlist->Play();
    auto first = playlist->currentSound();
    // The old step is stopped before the new one starts, so just one sound is listed as playing. A
    // jump asked for by the caller raises the same event as a natural advance.
    playlist->stopAndGoto(2);
    EXPECT_EQ(events, std::vector<std::string>{"jump 2"});
    EXPECT_FALSE(first->isPlaying());
    EXPECT_EQ(playlist->currentSoundIndex(), 2);
    EXPECT_TRUE(playlist->isPlaying());
    EXPECT_EQ(sm->getAudibleSounds(), (AudibleSounds{playlist->currentSound()}));
    t.stepSeconds(0.15);
    EXPECT_EQ(events, (std::vector<std::string>{"jump 2", "complete, playing no"}));

    // From a finished playlist too.
    playlist->stopAndGoto(1);
    EXPECT_TRUE(playlist->isPlaying());
    t.stepSeconds(0.55);
    EXPECT_EQ(events.back(), "jump 2");
}

TEST_F(SoundPlaylistTest, StopDuringAStepEndsItWithoutEvents) {
    playlist->Play();
    t.stepSeconds(0.05);
    playlist->Stop();
    EXPECT_FALSE(playlist->isPlaying());
    EXPECT_TRUE(sm->getAudibleSounds().empty());
    t.stepSeconds(1.0);
    // A stopped step must not be taken for a finished one, or the list would move on by itself.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(playlist->currentSoundIndex(), 0);
}

TEST_F(SoundPlaylistTest, APausedPlaylistStaysOnItsStep) {
    playlist->Play();
    // True pauses the current sound as well. Unlike a sound paused with true directly, it stays in
    // the manager's playing list.
    playlist->PausePlaylist(true);
    auto current = playlist->currentSound();
    EXPECT_FALSE(current->isPlaying());
    EXPECT_EQ(sm->getAudibleSounds(), (AudibleSounds{current}));  // paused, still listed
    t.stepSeconds(1.0);
    EXPECT_TRUE(events.empty());

    playlist->UnPausePlayList(true);
    EXPECT_TRUE(current->isPlaying());
    t.stepSeconds(0.15);
    EXPECT_EQ(events, std::vector<std::string>{"jump 1"});
}

TEST_F(SoundPlaylistTest, AStepThatEndsWhileThePlaylistIsPausedDoesNotAdvance) {
    playlist->Play();
    // False pauses only the playlist, so the 0.1 s sound runs out while it is paused and its end
    // is ignored.
    playlist->PausePlaylist(false);
    t.stepSeconds(0.3);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(playlist->currentSoundIndex(), 0);
    // Unpausing with false does not start the sound again. As its end has already passed, nothing
    // would advance the list until the step is replayed.
    playlist->UnPausePlayList(false);
    t.stepSeconds(0.3);
    EXPECT_TRUE(events.empty());
    // Played again, the step ends and the list moves on.
    playlist->UnPausePlayList(true);
    t.stepSeconds(0.15);
    EXPECT_EQ(events, std::vector<std::string>{"jump 1"});
}

TEST_F(SoundPlaylistTest, APlaylistNobodyKeepsStillPlaysToItsEnd) {
    engine::GameObject& speaker = t.world.createObject("Speaker");
    int completed = 0;
    {
        // The only handle goes at the end of this block, so from there on the playing step has to
        // keep the playlist alive.
        auto loose = sm->createPlaylist(sounds, &speaker);
        loose->PlaylistComplete.add([&](SoundPlaylist&) { ++completed; });
        loose->Play();
    }
    t.stepSeconds(1.0);
    EXPECT_EQ(completed, 1);
    // One source for each step: the repeated blip gets a new one and does not reuse the first.
    EXPECT_EQ(sourcesOn(&speaker), 3u);
}

namespace {

// What a caller may have done to a playlist before it drops its handle.
struct Leaving {
    const char* how;
    std::function<void(SoundWorld&, SoundPlaylist&, engine::GameObject& speaker)> leave;
    // Whether the playlist should still exist one frame after its last outside handle is dropped.
    bool keptAFrameLater;
};

// Only a step that is playing can still end and advance the list, so only the first row expects
// the playlist to be kept. The double pause makes sure that unpausing leaves no extra hold behind.
const Leaving leavings[] = {
    {"left playing", [](SoundWorld&, SoundPlaylist&, engine::GameObject&) {}, true},
    {"paused", [](SoundWorld&, SoundPlaylist& p, engine::GameObject&) { p.PausePlaylist(true); }, false},
    {"paused, unpaused and paused", [](SoundWorld&, SoundPlaylist& p, engine::GameObject&) {
         p.PausePlaylist(true);
         p.UnPausePlayList(true);
         p.PausePlaylist(true);
     }, false},
    {"stopped", [](SoundWorld&, SoundPlaylist& p, engine::GameObject&) { p.Stop(); }, false},
    {"its step stopped", [](SoundWorld&, SoundPlaylist& p, engine::GameObject&) { p.StopCurrent(); }, false},
    {"with its object gone", [](SoundWorld& w, SoundPlaylist&, engine::GameObject& speaker) { w.t.world.destroy(speaker); }, false},
    {"finished", [](SoundWorld& w, SoundPlaylist&, engine::GameObject&) { w.t.stepSeconds(1.0); }, false},
};

}  // namespace

TEST(SoundPlaylistLifetime, ADroppedPlaylistLastsOnlyWhileItsStepCanStillEnd) {
    for (const Leaving& c : leavings) {
        SoundWorld w;
        engine::GameObject& speaker = w.t.world.createObject("Speaker");
        auto blip = w.clip("Test/blip");
        auto playlist = w.sm->createPlaylist({blip, w.clip("Test/tone.flac"), blip}, &speaker);
        playlist->Play();
        c.leave(w, *playlist, speaker);
        std::weak_ptr<SoundPlaylist> weak = playlist;
        playlist.reset();
        // A single frame is far shorter than the 0.1 s clip, so the playlist left playing is still
        // on its first step.
        w.t.step();
        EXPECT_EQ(!weak.expired(), c.keptAFrameLater) << c.how;
    }
}

TEST(SoundPlaylistLifetime, AnAbandonedPlaylistIsFreedWithItsManagerAndWorld) {
    for (const Leaving& c : leavings) {
        std::weak_ptr<SoundPlaylist> playlist;
        std::weak_ptr<AudibleSound> step;
        std::weak_ptr<SoundClip> clip;
        std::weak_ptr<SoundLayer> layer;
        {
            // The inner block ends the world, the manager and the strong handles together, leaving
            // only the weak pointers to look at.
            SoundWorld w;
            engine::GameObject& speaker = w.t.world.createObject("Speaker");
            auto blip = w.clip("Test/blip");
            auto kept = w.sm->createPlaylist({blip, w.clip("Test/tone.flac"), blip}, &speaker);
            kept->Play();
            c.leave(w, *kept, speaker);
            playlist = kept;
            // Playlist, sound, clip and layer are watched separately, so that a cycle of owners
            // anywhere along this chain shows which part was not freed.
            step = kept->currentSound();
            clip = blip;
            layer = blip->ParentLayer();
        }
        EXPECT_TRUE(playlist.expired()) << c.how;
        EXPECT_TRUE(step.expired()) << c.how;
        EXPECT_TRUE(clip.expired()) << c.how;
        EXPECT_TRUE(layer.expired()) << c.how;
    }
}

TEST(SoundPlaylistLifetime, APlaylistLeftPlayingIsFreedAfterItsLastStep) {
    SoundWorld w;
    auto blip = w.clip("Test/blip");
    auto playlist = w.sm->createPlaylist({blip, blip});
    int completed = 0;
    playlist->PlaylistComplete.add([&](SoundPlaylist&) { ++completed; });
    playlist->Play();
    // Watches the playlist without keeping it alive; only its own playing step may do that now.
    std::weak_ptr<SoundPlaylist> weak = playlist;
    playlist.reset();
    // The two clips last 0.2 s in total, so 0.15 s falls within the second and 0.3 s lies after
    // the end.
    w.t.stepSeconds(0.15);
    EXPECT_FALSE(weak.expired());  // on its second step
    w.t.stepSeconds(0.15);
    EXPECT_EQ(completed, 1);
    // Once the last step has completed, nothing may hold the playlist any longer.
    EXPECT_TRUE(weak.expired());
}
