/*
 * Exercises sound sources against the null output: playing, pausing, position, looping, volume,
 * mixer groups and loading from scene data. The fixture supplies a fresh world and sources with a
 * clip already set. Most checks follow directly on a call, since its effect shows without stepping
 * the world; the end of a clip depends on real time and is polled for. The last test stands
 * outside the fixture because it has to start opening the output before its world is built.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/Audio/AudioDevice.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/GameObject.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// The null output mixes in real time, so the end of a clip is waited for on the wall
// clock (bounded, far beyond the clip's length).
template <class Pred>
bool waitRealtime(Pred pred, double seconds = 5.0) {
    // The steady clock isn't moved by changes to the system time, so the limit holds.
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (pred()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One more look after the deadline, for a condition that came true during the last sleep.
    return pred();
}

class AudioSourceTest : public testing::Test {
protected:
    // Every call adds a new object, so sources made in one test are independent. The world owns
    // the source, and the reference is good only until its object is destroyed. The default clip
    // lasts one second, which leaves time for checks while it plays.
    AudioSource& makeSource(const std::string& clip = "Test/tone") {
        auto& source = t.world.createObject("Speaker").addComponent<AudioSource>();
        source.setClip(AudioClip::load(clip));
        return source;
    }
    TestWorld t;
};

TEST_F(AudioSourceTest, HeadlessSoundGoesToTheNullOutput) {
    makeSource().play();
    EXPECT_EQ(AudioDevice::get().output(), AudioOutput::Null);
    EXPECT_TRUE(AudioDevice::get().usable());
}

TEST_F(AudioSourceTest, PlaysPausesAndStops) {
    AudioSource& source = makeSource();
    EXPECT_FALSE(source.isPlaying());
    source.play();
    EXPECT_TRUE(source.isPlaying());

    source.pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    double pausedAt = source.time();
    // Were the source still running, 30 ms would move it by about 1323 samples at 44100 Hz, so the
    // exact comparison below would fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(source.time(), pausedAt);

    source.play();  // resumes
    EXPECT_TRUE(source.isPlaying());
    // Not an exact comparison, because the mixer may already have moved on when the time is read.
    EXPECT_GE(source.time(), pausedAt);

    source.stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FALSE(source.isPaused());
    EXPECT_EQ(source.time(), 0.0);
}

TEST_F(AudioSourceTest, PlayPositionCanBeReadAndWritten) {
    AudioSource& source = makeSource();
    source.setTime(0.25);  // stopped: the next play starts there
    EXPECT_DOUBLE_EQ(source.time(), 0.25);
    source.play();
    EXPECT_GE(source.time(), 0.25);
    source.pause();
    source.setTime(0.75);
    // One sample of tolerance, about 0.02 ms, leaves room for a position that is kept in whole
    // samples.
    EXPECT_NEAR(source.time(), 0.75, 1.0 / 44100);
    source.play();
    EXPECT_GE(source.time(), 0.75 - 1.0 / 44100);
}

TEST_F(AudioSourceTest, PlayPositionStaysWithinTheClip) {
    AudioSource& source = makeSource();
    // A position before the start becomes 0. One past the end becomes a point just short of the
    // clip's length: 60 must land between 0.9999 and 1.0, and 1.0 itself is excluded.
    source.setTime(-3);
    EXPECT_EQ(source.time(), 0.0);
    source.setTime(60);
    EXPECT_NEAR(source.time(), 1.0, 1e-4);
    EXPECT_LT(source.time(), 1.0);
}

TEST_F(AudioSourceTest, ReachesTheEndOfItsClipAndStops) {
    AudioSource& source = makeSource("Test/blip");
    source.play();
    EXPECT_TRUE(waitRealtime([&] { return !source.isPlaying(); }));
    // Reaching the end rewinds the source, just as stop() does.
    EXPECT_EQ(source.time(), 0.0);
}

TEST_F(AudioSourceTest, TheMixerRestsAfterASilenceAndTheNextSoundWakesIt) {
    AudioDevice& device = AudioDevice::get();
    AudioSource& tone = makeSource();
    tone.play();
    // The test passes the time in itself, so a long silence needs no real waiting. The second call
    // lies more than `restAfter` later, yet the playing tone keeps the mixer awake.
    device.restIfSilent(100);
    device.restIfSilent(100 + AudioDevice::restAfter + 1);
    EXPECT_FALSE(device.resting()) << "a sound plays";
    tone.stop();
    device.restIfSilent(104);
    EXPECT_FALSE(device.resting()) << "too short a silence";
    // Even if the silence is counted only from the call at 104, it has now lasted exactly
    // `restAfter`, and that is enough.
    device.restIfSilent(104 + AudioDevice::restAfter);
    EXPECT_TRUE(device.resting());

    AudioSource& blip = makeSource("Test/blip");
    blip.play();
    // play() has to wake the mixer itself, as no restIfSilent() call comes in between.
    EXPECT_FALSE(device.resting());
    EXPECT_TRUE(waitRealtime([&] { return !blip.isPlaying(); })) << "the mixer plays it to its end";
}

TEST_F(AudioSourceTest, ThatLoopsGoesOnPastTheEndOfItsClip) {
    AudioSource& source = makeSource("Test/blip");
    source.setLoop(true);
    source.play();
    auto start = std::chrono::steady_clock::now();
    // Three times the clip's length at least, then it is still playing.
    waitRealtime([&] { return std::chrono::steady_clock::now() - start > std::chrono::milliseconds(300); });
    EXPECT_TRUE(source.isPlaying());
    // The position starts again with each pass, so it stays below the clip's 0.1 seconds however
    // long the loop has run.
    EXPECT_LT(source.time(), 0.1);

    source.setLoop(false);  // now it ends within one pass
    EXPECT_TRUE(waitRealtime([&] { return !source.isPlaying(); }));
}

TEST_F(AudioSourceTest, PlayAgainWhilePlayingStartsOver) {
    AudioSource& source = makeSource();
    source.setTime(0.8);
    source.play();
    // The second call goes back to the beginning and not to 0.8, where the first one started. A
    // time below 0.5 can only come from that restart.
    source.play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_LT(source.time(), 0.5);
}

TEST_F(AudioSourceTest, SeveralPlayAtOnce) {
    std::vector<AudioSource*> sources;
    for (const char* clip : {"Test/tone", "Test/tone.ogg", "Test/tone.flac"}) sources.push_back(&makeSource(clip));
    for (AudioSource* s : sources) s->play();
    for (AudioSource* s : sources) EXPECT_TRUE(s->isPlaying());
    // Stopping the middle one shows that each source has a voice of its own.
    sources[1]->stop();
    EXPECT_TRUE(sources[0]->isPlaying());
    EXPECT_FALSE(sources[1]->isPlaying());
    EXPECT_TRUE(sources[2]->isPlaying());
}

TEST_F(AudioSourceTest, TwoHundredOnOneObjectAllPlay) {
    GameObject& player = t.world.createObject("DEFAULT_SOUND_PLAYER");
    // All 200 sources share this one clip, so only the number of sources playing at once is put to
    // the test.
    auto clip = AudioClip::load("Test/tone");
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 200; ++i) {
        auto& s = player.addComponent<AudioSource>();
        s.setClip(clip);
        s.play();
        sources.push_back(&s);
    }
    int playing = 0;
    for (AudioSource* s : sources) playing += s->isPlaying() ? 1 : 0;
    EXPECT_EQ(playing, 200);
    EXPECT_EQ(t.console.count(LogType::Error), 0);
    t.world.destroyImmediate(player);  // gives every source back
}

TEST_F(AudioSourceTest, VolumeIsKeptWithinZeroAndOne) {
    AudioSource& source = makeSource();
    source.setVolume(1.7f);
    EXPECT_EQ(source.volume(), 1.0f);
    source.setVolume(-0.2f);
    EXPECT_EQ(source.volume(), 0.0f);
}

TEST_F(AudioSourceTest, MixerGroupVolumeScalesEverySourceRoutedToIt) {
    auto group = AudioMixerGroup::named("Effects");
    AudioSource& a = makeSource();
    AudioSource& b = makeSource("Test/tone.ogg");
    AudioSource& alone = makeSource("Test/tone.flac");
    // The output volume is the source's own volume times its group's: with the group at 0.4, `a`
    // gives 0.5 * 0.4 = 0.2 and `b`, at full volume, gives 0.4. `alone` has no group and stays at
    // 1.
    a.setVolume(0.5f);
    a.setMixerGroup(group);
    b.setMixerGroup(group);
    for (AudioSource* s : {&a, &b, &alone}) s->play();

    // Set after play(), so the change has to reach sources that are already playing.
    group->setVolume(0.4f);
    EXPECT_FLOAT_EQ(a.outputVolume(), 0.2f);
    EXPECT_FLOAT_EQ(b.outputVolume(), 0.4f);
    EXPECT_FLOAT_EQ(alone.outputVolume(), 1.0f);

    group->setVolume(0.0f);
    EXPECT_FLOAT_EQ(a.outputVolume(), 0.0f);
    // Changed while the group is silent. The source keeps its own volume apart from the product,
    // so nothing is lost at zero and the next group volume gives 1.0 * 0.8.
    a.setVolume(1.0f);
    group->setVolume(0.8f);
    EXPECT_FLOAT_EQ(a.outputVolume(), 0.8f);

    a.setMixerGroup(nullptr);  // routed straight to the output again
    group->setVolume(0.1f);
    EXPECT_FLOAT_EQ(a.outputVolume(), 1.0f);
    EXPECT_FLOAT_EQ(b.outputVolume(), 0.1f);
}

TEST_F(AudioSourceTest, AGroupOutlivesItsDestroyedSourcesQuietly) {
    auto group = AudioMixerGroup::named("Voices");
    AudioSource& source = makeSource();
    source.setMixerGroup(group);
    source.play();
    // `source` dangles from here on, so the rest of the test uses only the group.
    t.world.destroyImmediate(source.gameObject());
    group->setVolume(0.3f);
    // A destroyed source has to take its listener off the group, or the volume change above would
    // call into a component that is gone.
    EXPECT_EQ(group->volumeChanged.count(), 0u);
    EXPECT_EQ(t.console.count(LogType::Error), 0);
}

TEST_F(AudioSourceTest, ADeactivatedObjectSilencesItsSource) {
    AudioSource& source = makeSource();
    source.play();
    source.gameObject().setActive(false);
    EXPECT_FALSE(source.isPlaying());
    // Playing on an inactive object is refused with a warning and doesn't count as an error.
    source.play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(t.console.count(LogType::Warning, "disabled audio source"), 1);
}

TEST_F(AudioSourceTest, ANewClipStopsTheSourceAndStartsAtItsBeginning) {
    AudioSource& source = makeSource();
    source.play();
    // Changing the clip ends the playback, and the new clip stays quiet until play() is called
    // again.
    source.setClip(AudioClip::load("Test/tone.ogg"));
    EXPECT_FALSE(source.isPlaying());
    source.play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_LT(source.time(), 0.5);
}

TEST_F(AudioSourceTest, WithoutAClipPlaysNothing) {
    // Made without makeSource(), which would set a clip.
    auto& source = t.world.createObject("Speaker").addComponent<AudioSource>();
    source.play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0);
    // Without a clip there is no length to move within, so the position stays at 0.
    source.setTime(0.5);
    EXPECT_EQ(source.time(), 0.0);
}

TEST_F(AudioSourceTest, ComesFromSceneDataAndPlaysOnAwake) {
    auto roots = t.loadSceneText(R"({"objects": [{"name": "Radio", "components": [{"type": "AudioSource", "fields": {
        "clip": "Test/tone.ogg", "volume": 0.5, "loop": true, "playOnAwake": true, "mixerGroup": "Test/Music"}}]}]})");
    ASSERT_EQ(roots.size(), 1u);
    auto* source = roots[0]->getComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(t.console.count(LogType::Error), 0);
    ASSERT_NE(source->clip(), nullptr);
    EXPECT_EQ(source->clip()->name(), "tone");
    ASSERT_NE(source->mixerGroup(), nullptr);
    // The group's name is the last part of the path given in the scene data.
    EXPECT_EQ(source->mixerGroup()->name(), "Music");
    EXPECT_TRUE(source->loop());
    // Nothing here called play(): loading the scene started it through `playOnAwake`.
    EXPECT_TRUE(source->isPlaying());
    // The scene sets the source to 0.5, so 0.25 means that the group brings a volume of 0.5 of its
    // own.
    EXPECT_FLOAT_EQ(source->outputVolume(), 0.25f);

    // A copy keeps the clip and the group, and routes to the same group.
    auto& copy = t.world.instantiate(*source);
    EXPECT_EQ(copy.clip(), source->clip());
    EXPECT_EQ(copy.mixerGroup(), source->mixerGroup());
    // Changed through the original's group but read on the copy: 0.5 * 1.0 = 0.5 shows that both
    // follow the same group.
    source->mixerGroup()->setVolume(1.0f);
    copy.play();
    EXPECT_FLOAT_EQ(copy.outputVolume(), 0.5f);
}

}  // namespace

// The application opens the output on a worker thread; nothing asked for meanwhile is lost.
TEST(AudioDeviceOpening, ASoundAskedForWhileTheOutputIsStillOpeningPlaysOnceItIsOpen) {
    AudioDevice::openInBackground();
    TestWorld t;
    t.step();  // a frame before the output is open does not wait for it
    auto& source = t.world.createObject("Speaker").addComponent<AudioSource>();
    source.setClip(AudioClip::load("Test/tone"));
    source.play();
    // No waiting loop stands before this check, so the output has to be open by the time play()
    // returns.
    EXPECT_TRUE(AudioDevice::opened());
    EXPECT_TRUE(source.isPlaying());
    t.step();
    EXPECT_TRUE(source.isPlaying());
}
