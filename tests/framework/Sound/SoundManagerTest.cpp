/*
 * Checks the sound manager together with its layers, clips and playing sounds. A clip belongs to a
 * layer, playing it yields an AudibleSound with an audio source on a game object, and the volume
 * heard is the clip's relative volume times the layer's. The manager keeps two lists: sounds now
 * playing, and a persistent one that also remembers finished sounds for reuse until a clean-up.
 * Completion is counted in game time, advanced by frame steps, while the sources themselves run in
 * real time. Manager instance, mixer group and creation event are shared statics, so tests that
 * change them must put them back.
 */
#include "framework/Sound/SoundManager.h"

#include <gtest/gtest.h>

#include "engine/Audio/AudioMixerGroup.h"
#include "engine/Core/World.h"
#include "framework/Data/SaveDataManager.h"
#include "framework/Sound/AudibleSound.h"
#include "framework/Sound/SoundClip.h"
#include "framework/Sound/SoundLayer.h"
#include "framework/Sound/SoundManagerEventProccessor.h"
#include "tests/framework/Sound/SoundTestSupport.h"

using namespace OskUtils::Sound;
using engine::AudioClip;
using engine::LogType;

namespace {

// SoundWorld supplies the world t, the manager sm and the clip helper. The fixture holds its own
// reference to the manager, so dropping the shared instance alone does not destroy it.
class SoundManagerTest : public testing::Test, public SoundWorld {
protected:
    // Looks the layer up afresh on each call and gives null for a name that is not listed.
    std::shared_ptr<SoundLayer> layer(const std::string& name) { return sm->getLayerByName(name); }
    engine::GameObject& player() { return *sm->defaultPlayer(); }
};

}  // namespace

TEST_F(SoundManagerTest, AFreshManagerHasTheThreeLayersAtFullVolumeAndPutsClipsOnSfx) {
    auto layers = sm->getLayers();
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[0]->Name(), "BACKGROUND");
    EXPECT_EQ(layers[1]->Name(), "VOICE");
    EXPECT_EQ(layers[2]->Name(), "SFX");
    for (auto& l : layers) EXPECT_EQ(l->Volume(), 1.0f) << l->Name();
    // A clip added without a layer name lands on the default layer, which is the last of the
    // three.
    EXPECT_EQ(sm->defaultLayer(), layers[2]);

    auto tone = sm->addSound(AudioClip::load("Test/tone"));
    EXPECT_EQ(tone->ParentLayer(), layers[2]);
    EXPECT_EQ(tone->RelativeVolume(), 1.0f);
    EXPECT_EQ(tone->Name(), "tone");
    // The frame and second counts in later tests rest on this clip lasting one second.
    EXPECT_DOUBLE_EQ(tone->Length(), 1.0);
    EXPECT_TRUE(layers[2]->hasSound(tone));
    EXPECT_TRUE(layers[2]->hasSound("tone"));
    EXPECT_EQ(layers[2]->getSoundByName("tone"), tone);
    EXPECT_EQ(layers[1]->getSoundByName("tone"), nullptr);

    ASSERT_NE(sm->defaultPlayer(), nullptr);
    EXPECT_EQ(sm->defaultPlayer()->name(), "DEFAULT_SOUND_PLAYER");
    EXPECT_EQ(SoundManager::getInstance(), sm);
}

TEST_F(SoundManagerTest, ClipsAreRegisteredInOrderOnTheLayerNamed) {
    auto added = sm->addSounds({AudioClip::load("Test/tone"), AudioClip::load("Test/blip")}, "VOICE");
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0]->Name(), "tone");
    EXPECT_EQ(added[1]->Name(), "blip");
    auto voice = layer("VOICE")->getSoundList();
    ASSERT_EQ(voice.size(), 2u);
    EXPECT_EQ(voice[0], added[0]);
    EXPECT_EQ(voice[1], added[1]);
    // An empty list is accepted and gives an empty result.
    EXPECT_TRUE(sm->addSounds({}).empty());
}

TEST_F(SoundManagerTest, LayerVolumeIsClampedAndAnnouncedOnEveryWrite) {
    // The range is 0 to 1, so 1.7 is stored as 1 and -0.2 as 0. The value 0.35 is written twice
    // because a write that changes nothing is announced as well. Listeners get the stored value,
    // not the written one.
    struct Case {
        float written, stored;
    } cases[] = {{1.7f, 1.0f}, {-0.2f, 0.0f}, {0.35f, 0.35f}, {0.35f, 0.35f}};
    auto sfx = layer("SFX");
    std::vector<float> announced;
    sfx->VolumeChangedEvent.add([&](float v) { announced.push_back(v); });
    for (auto& c : cases) {
        sfx->Volume(c.written);
        EXPECT_EQ(sfx->Volume(), c.stored) << c.written;
        ASSERT_FALSE(announced.empty());
        EXPECT_EQ(announced.back(), c.stored) << c.written;
    }
    EXPECT_EQ(announced.size(), 4u);  // the repeated value too
}

TEST_F(SoundManagerTest, RelativeVolumeIsClamped) {
    // Clips clamp in the same way as layers: -1 becomes 0 and 3 becomes 1.
    struct Case {
        float written, stored;
    } cases[] = {{0.5f, 0.5f}, {-1.0f, 0.0f}, {3.0f, 1.0f}};
    auto tone = clip("Test/tone");
    for (auto& c : cases) {
        tone->RelativeVolume(c.written);
        EXPECT_EQ(tone->RelativeVolume(), c.stored) << c.written;
    }
}

TEST_F(SoundManagerTest, ASourcePlaysAtRelativeTimesLayerVolumeAndFollowsTheLayerWhilePlaying) {
    auto tone = clip("Test/tone");
    // The same file registered a second time on another layer; it must stay at full volume while
    // SFX changes.
    auto voice = clip("Test/tone", "VOICE");
    tone->RelativeVolume(0.5f);
    layer("SFX")->Volume(0.8f);
    auto sound = sm->Play(tone);
    auto spoken = sm->Play(voice);
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(sound->source(), nullptr);
    // Relative volume 0.5 times layer volume 0.8 gives 0.4. After the layer drops to 0.5 the
    // product is 0.25, and it has to arrive at the source too.
    EXPECT_FLOAT_EQ(sound->ActualVolume(), 0.4f);

    layer("SFX")->Volume(0.5f);
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_FLOAT_EQ(sound->ActualVolume(), 0.25f);
    EXPECT_FLOAT_EQ(sound->source()->outputVolume(), 0.25f);
    EXPECT_FLOAT_EQ(spoken->ActualVolume(), 1.0f);

    // Passing false cuts the sound off from its layer. If it still followed, the next write would
    // raise it to 0.5 times 1.0, which is 0.5.
    sound->UpdateVolumeFromLayer(false);
    layer("SFX")->Volume(1.0f);
    EXPECT_FLOAT_EQ(sound->ActualVolume(), 0.25f);
}

TEST_F(SoundManagerTest, ASoundWhoseSourceIsGoneLeavesThePlayingListAtTheNextLayerChange) {
    auto tone = clip("Test/tone");
    auto sound = sm->Play(tone);
    sound->Pause(false);  // still listed as playing, but not playing: clean-up takes its source
    // Clean-up takes the source but leaves the entry in the playing list. The entry goes only when
    // the layer next announces a volume, so code walking that list can meet a sound without a
    // source.
    sm->CleanUp();
    EXPECT_EQ(sound->source(), nullptr);
    EXPECT_EQ(sm->getAudibleSounds().size(), 1u);
    layer("SFX")->Volume(0.5f);
    EXPECT_TRUE(sm->getAudibleSounds().empty());

    // Played again it has a new source, at the layer's volume, and follows the layer again.
    sound->Play();
    ASSERT_NE(sound->source(), nullptr);
    EXPECT_FLOAT_EQ(sound->ActualVolume(), 0.5f);
    layer("SFX")->Volume(0.2f);
    EXPECT_FLOAT_EQ(sound->ActualVolume(), 0.2f);
}

TEST_F(SoundManagerTest, ALayerNameCanBeListedOnlyOnce) {
    try {
        sm->addLayer("VOICE");
        FAIL() << "a second VOICE layer was added";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Layer names should be unique, layer with name VOICE already exists.");
    }
    // The refused add must leave the list as it was.
    EXPECT_EQ(sm->getLayers().size(), 3u);
    auto music = sm->addLayer("MUSIC");
    EXPECT_EQ(sm->getLayers().size(), 4u);
    EXPECT_EQ(sm->getLayerByName("MUSIC"), music);
    EXPECT_TRUE(music->isActive());
    // Layer names are matched with regard to case.
    EXPECT_EQ(sm->getLayerByName("music"), nullptr);
}

TEST_F(SoundManagerTest, RefusedPlaysWarnAndReturnNone) {
    // Built directly instead of through addSound, so it has no parent layer.
    auto unlayered = std::make_shared<SoundClip>(AudioClip::load("Test/tone"));
    auto tone = clip("Test/tone");
    // The first two texts join clip name and target name with a comma, and the missing one is left
    // blank. The third case passes that check and fails on the layer instead.
    struct Case {
        std::shared_ptr<SoundClip> sound;
        engine::GameObject* target;
        std::string warning;
    } cases[] = {
        {nullptr, &player(), "Invalid parameters:,DEFAULT_SOUND_PLAYER"},
        {tone, nullptr, "Invalid parameters:tone,"},
        {unlayered, &player(), "Cannot play tone because it's not on a layer!"},
    };
    for (auto& c : cases) {
        t.console.clear();
        EXPECT_EQ(sm->Play(c.sound, c.target, false), nullptr) << c.warning;
        EXPECT_EQ(t.console.texts(LogType::Warning), std::vector<std::string>{c.warning});
    }
    // Playing through the clip itself is refused in the same way as playing through the manager.
    EXPECT_EQ(unlayered->Play(), nullptr);
    EXPECT_TRUE(sm->getAudibleSounds().empty());
    EXPECT_TRUE(sm->getPersistentAudibleList().empty());
    // A refusal must come before a source is added to the object, or failed plays would pile up
    // components.
    EXPECT_EQ(sourcesOn(&player()), 0u);
}

TEST_F(SoundManagerTest, AClipOfADroppedManagerIsNotManaged) {
    auto tone = clip("Test/tone");
    // Only the shared instance is dropped here; the fixture's sm still holds the old manager. Its
    // layer stays reachable through the clip but is marked inactive, and that is what the play
    // check reports.
    SoundManager::reset();
    auto fresh = SoundManager::getInstance();
    ASSERT_NE(fresh, sm);
    ASSERT_NE(tone->ParentLayer(), nullptr);
    EXPECT_FALSE(tone->ParentLayer()->isActive());
    const std::string warning = "Cannot play tone because its layer is not managed by SoundManager, returning null.";
    EXPECT_EQ(fresh->Play(tone), nullptr);
    EXPECT_EQ(tone->Play(), nullptr);
    // One warning from the new manager's Play and one from the clip's own Play.
    EXPECT_EQ(t.console.texts(LogType::Warning), (std::vector<std::string>{warning, warning}));
    EXPECT_TRUE(fresh->addSound(AudioClip::load("Test/tone"))->ParentLayer()->isActive());
}

TEST_F(SoundManagerTest, AClipOfAManagerThatIsGoneIsFreedWhenLetGo) {
    auto tone = clip("Test/tone");
    std::weak_ptr<SoundLayer> oldLayer = tone->ParentLayer();
    // Both references have to go, the fixture's and the shared one, before the manager can be
    // destroyed.
    sm.reset();
    SoundManager::reset();
    EXPECT_EQ(tone->Play(), nullptr);  // refused: its layer is no longer managed
    // The clip holds its layer, so the layer must have let go of the clip by now. If each still
    // held the other, neither would be freed when the test drops its handle.
    EXPECT_FALSE(oldLayer.lock()->hasSound(tone));
    std::weak_ptr<SoundClip> weak = tone;
    tone.reset();
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(oldLayer.expired());
}

TEST_F(SoundManagerTest, DestroyingTheDefaultPlayerDropsTheManagerAndTheNextOneIsAnnounced) {
    std::vector<std::shared_ptr<SoundManager>> announced;
    bool hadPlayer = false;
    // The event is static and outlives the test, while the listener captures locals by reference.
    // It therefore has to be removed at the end of the test.
    auto sub = SoundManager::OnSoundManagerCreated.add([&](const std::shared_ptr<SoundManager>& m) {
        announced.push_back(m);
        hadPlayer = m->defaultPlayer() != nullptr;
    });
    t.world.destroy(player());
    t.step();
    // current() only reports the manager and may be null, whereas getInstance() makes a new one
    // when there is none.
    EXPECT_EQ(SoundManager::current(), nullptr);

    auto fresh = SoundManager::getInstance();
    EXPECT_NE(fresh, sm);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0], fresh);
    // Listeners may use the default player at once, because it exists before the event is raised.
    EXPECT_TRUE(hadPlayer);
    EXPECT_EQ(SoundManager::getInstance(), fresh);
    // Fetching the existing manager again raises no second event.
    EXPECT_EQ(announced.size(), 1u);
    SoundManager::OnSoundManagerCreated.remove(sub);
}

TEST_F(SoundManagerTest, AnyObjectThatPlayedASoundTakesTheManagerWithItWhenItGoes) {
    auto tone = clip("Test/tone");
    engine::GameObject& speaker = t.world.createObject("Speaker");
    auto sound = sm->Play(tone, &speaker, false);
    ASSERT_NE(sound, nullptr);
    // Playing on an object attaches this component to it. Destroying such an object drops the
    // whole manager, just as losing the default player does, so playing on a short-lived object
    // ends sound management with it.
    EXPECT_NE(speaker.getComponent<SoundManagerEventProccessor>(), nullptr);
    EXPECT_EQ(sound->target(), &speaker);
    t.world.destroy(speaker);
    t.step();
    EXPECT_EQ(SoundManager::current(), nullptr);
    EXPECT_EQ(sound->source(), nullptr);
}

TEST_F(SoundManagerTest, ASoundCompletesAfterItsLengthInGameTime) {
    auto tone = clip("Test/tone");
    auto sound = sm->Play(tone);
    std::vector<std::shared_ptr<AudibleSound>> completed;
    bool listedAtCompletion = true;
    sound->SoundComplete.add([&](const std::shared_ptr<AudibleSound>& s) {
        completed.push_back(s);
        // Records the list as the listener sees it: the sound has to be off the playing list
        // before the event is raised.
        listedAtCompletion = !sm->getAudibleSounds().empty();
    });
    EXPECT_EQ(sm->getAudibleSounds(), (AudibleSounds{sound}));
    // 55 frames of 1/60 s make about 0.92 s, short of the one second clip. Seven more bring it to
    // about 1.03 s, just past the end.
    t.step(55);
    EXPECT_TRUE(completed.empty());
    t.step(7);
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0], sound);
    EXPECT_FALSE(listedAtCompletion);
    EXPECT_NE(sound->source(), nullptr);  // completed sounds keep their source until a clean-up
    EXPECT_EQ(sm->getPersistentAudibleList().size(), 1u);
}

TEST_F(SoundManagerTest, ALoopingSoundNeverCompletes) {
    auto sound = sm->Play(clip("Test/blip"));
    sound->loop(true);
    int completed = 0;
    sound->SoundComplete.add([&](auto&) { ++completed; });
    // Ten times the length of the 0.1 s clip, so a completion per pass would show up.
    t.stepSeconds(1.0);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(sound->loop());
    EXPECT_EQ(sm->getAudibleSounds().size(), 1u);
    EXPECT_TRUE(sound->isPlaying());
}

TEST_F(SoundManagerTest, APausedSoundRaisesNothingUntilItPlaysAgain) {
    auto sound = sm->Play(clip("Test/tone"));
    int completed = 0;
    sound->SoundComplete.add([&](auto&) { ++completed; });
    // With true the sound also leaves the playing list and its event dispatcher stops. With false
    // it stays listed, as the clean-up test above relies on.
    sound->Pause(true);
    EXPECT_TRUE(sm->getAudibleSounds().empty());
    EXPECT_FALSE(sound->dispatcher().isRunning());
    // Twice the clip's length, so a timer that kept running would have completed.
    t.stepSeconds(2.0);
    EXPECT_EQ(completed, 0);

    sound->Play();
    EXPECT_EQ(sm->getAudibleSounds().size(), 1u);
    t.stepSeconds(1.1);
    EXPECT_EQ(completed, 1);
}

TEST_F(SoundManagerTest, APositionMovedNearTheEndBringsTheCompletionForward) {
    auto sound = sm->Play(clip("Test/tone"));
    // Minus one means not completed yet. The listener stores the loop counter, which is one less
    // than the number of steps taken, and the limit of 60 frames ends the loop if the event never
    // comes.
    int completedAt = -1;
    int frame = 0;
    sound->SoundComplete.add([&](auto&) { completedAt = frame; });
    sound->Position(0.9);
    EXPECT_NEAR(sound->Position(), 0.9, 0.05);
    for (; frame < 60 && completedAt < 0; ++frame) t.step();
    // 0.1 s left: six frames of 1/60 s, give or take the real time the source moved on.
    EXPECT_GE(completedAt, 4);
    EXPECT_LE(completedAt, 6);

    sound->Position(5.0);  // kept within the clip
    EXPECT_LE(sound->Position(), 1.0);
}

TEST_F(SoundManagerTest, StopEndsASoundWithoutCompletion) {
    auto tone = clip("Test/tone");
    auto sound = sm->Play(tone);
    int completed = 0;
    sound->SoundComplete.add([&](auto&) { ++completed; });
    EXPECT_TRUE(sm->IsPlaying(tone));
    sound->Stop();
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_FALSE(sm->IsPlaying(tone));
    EXPECT_TRUE(sm->getAudibleSounds().empty());
    // Runs past the clip's length to show that a stopped sound does not complete later.
    t.stepSeconds(1.5);
    EXPECT_EQ(completed, 0);
}

TEST_F(SoundManagerTest, PlayingSoundsAreFoundByNameAndLayerAndStoppedTogether) {
    auto tone = clip("Test/tone");
    auto blip = clip("Test/blip", "VOICE");
    auto a = sm->Play(tone), b = sm->Play(blip), c = sm->Play(tone);
    // Two plays of one clip are two separate sounds, listed in the order they were started.
    EXPECT_EQ(sm->getAudibleSoundByName("tone"), (AudibleSounds{a, c}));
    EXPECT_EQ(sm->getAudibleSoundsByLayer("VOICE"), (AudibleSounds{b}));
    EXPECT_EQ(sm->getAudibleSoundsByLayer(layer("SFX")), (AudibleSounds{a, c}));
    EXPECT_TRUE(sm->getAudibleSoundsByLayer("BACKGROUND").empty());
    sm->StopAll();
    EXPECT_TRUE(sm->getAudibleSounds().empty());
    EXPECT_FALSE(a->isPlaying() || b->isPlaying() || c->isPlaying());
}

TEST_F(SoundManagerTest, ReuseRestartsTheLastFinishedSoundOfTheClipWithoutANewSource) {
    auto blip = clip("Test/blip");
    engine::GameObject& speaker = t.world.createObject("Speaker");
    auto first = sm->Play(blip);
    auto second = sm->Play(blip, &speaker, false);
    auto other = sm->Play(clip("Test/blip"));  // another registration of the same file
    // Eight frames are about 0.13 s, enough for the 0.1 s clip to complete in game time. The
    // sources end in real time, so the test also waits for them, because a sound that is still
    // playing is not reused.
    t.step(8);
    ASSERT_TRUE(waitRealtime([&] { return !first->isPlaying() && !second->isPlaying() && !other->isPlaying(); }));
    EXPECT_TRUE(sm->getAudibleSounds().empty());

    auto again = sm->Play(blip, &player(), true);
    // The search runs from the newest remembered sound back. It passes over other, which belongs
    // to a different clip object though the file is the same, and takes second. The player passed
    // in is ignored for a reused sound.
    EXPECT_EQ(again, second);
    EXPECT_EQ(again->target(), &speaker);  // it keeps its own object
    EXPECT_TRUE(again->isPlaying());
    EXPECT_EQ(sourcesOn(&player()), 2u);
    EXPECT_EQ(sourcesOn(&speaker), 1u);
    EXPECT_EQ(sm->getAudibleSounds(), (AudibleSounds{second}));
    // A reused sound is appended again, so the persistent list can hold the same sound twice.
    EXPECT_EQ(sm->getPersistentAudibleList(), (AudibleSounds{first, second, other, second}));

    // Then the earlier finished one; once every sound of the clip plays, a new one comes.
    EXPECT_EQ(sm->Play(blip, &player(), true), first);
    EXPECT_EQ(sourcesOn(&player()), 2u);
    auto fresh = sm->Play(blip, &player(), true);
    EXPECT_NE(fresh, first);
    EXPECT_NE(fresh, second);
    EXPECT_EQ(sourcesOn(&player()), 3u);
}

TEST(SoundManagerCleanUp, RunsBeforeThePlayThatFindsTwoHundredRememberedSounds) {
    // With 199 remembered, the play reuses a stopped sound: the sources stay at 199 and the list
    // grows by one to 200. With 200, the clean-up runs first and removes the 190 stopped sounds;
    // the 10 still playing and the new one make 11.
    struct Case {
        int remembered;
        size_t sourcesAfter, listedAfter;
    } cases[] = {{199, 199, 200}, {200, 11, 11}};  // 199: the stopped sound is reused
    for (auto& c : cases) {
        SoundWorld w;
        auto tone = w.clip("Test/tone");
        AudibleSounds made;
        for (int i = 0; i < c.remembered; ++i) made.push_back(w.sm->Play(tone));
        // Leaves the last ten playing, so that a clean-up has something it must keep.
        for (int i = 0; i < c.remembered - 10; ++i) made[size_t(i)]->Stop();
        ASSERT_EQ(w.sm->getPersistentAudibleList().size(), size_t(c.remembered));

        auto next = w.sm->Play(tone, w.sm->defaultPlayer(), true);
        EXPECT_EQ(sourcesOn(w.sm->defaultPlayer()), c.sourcesAfter) << c.remembered;
        EXPECT_EQ(w.sm->getPersistentAudibleList().size(), c.listedAfter) << c.remembered;
        bool cleaned = c.remembered >= SoundManager::MaxAudioSourceThershold;
        EXPECT_EQ(made[0]->source() == nullptr, cleaned) << c.remembered;
        EXPECT_NE(made.back()->source(), nullptr);
        // Reuse finds no cleaned-up sound; without the clean-up it takes the last stopped one.
        EXPECT_EQ(next == made[size_t(c.remembered - 11)], !cleaned) << c.remembered;
        if (cleaned) {
            EXPECT_TRUE(next->isPlaying());
            for (auto& s : made) EXPECT_NE(s, next);
        }
    }
}

TEST_F(SoundManagerTest, ACleanedUpSoundHasNoLoopToSet) {
    auto sound = sm->Play(clip("Test/tone"));
    sound->Stop();
    sm->CleanUp();
    EXPECT_TRUE(sm->getPersistentAudibleList().empty());
    // The loop flag lives on the source. With the source gone the setter logs an error and changes
    // nothing, and the getter answers false.
    sound->loop(true);
    EXPECT_FALSE(sound->loop());
    EXPECT_EQ(t.console.texts(LogType::Error),
              std::vector<std::string>{"Cannot set loop, source does not yet exist. (Call play first)"});
}

TEST_F(SoundManagerTest, AFailedConstructionLeavesASoundThatCannotPlay) {
    auto unlayered = std::make_shared<SoundClip>(AudioClip::load("Test/tone"));
    engine::GameObject& speaker = t.world.createObject("Speaker");
    // A failed creation still returns an object, so checking for null does not reveal it. Its
    // source stays null, and a later Play only warns.
    auto sound = AudibleSound::create(unlayered, speaker);
    EXPECT_EQ(t.console.texts(LogType::Warning), std::vector<std::string>{"Sound contruction failed!"});
    EXPECT_EQ(sound->source(), nullptr);
    EXPECT_FALSE(sound->isPlaying());
    t.console.clear();
    sound->Play();
    EXPECT_EQ(t.console.texts(LogType::Warning), std::vector<std::string>{"Dew to construcor failure sound cannot play!"});
    EXPECT_EQ(sourcesOn(&speaker), 0u);
}

TEST_F(SoundManagerTest, APlayWithDelayWaitsInGameTime) {
    auto tone = clip("Test/tone");
    auto& host = t.world.createObject("Host").addComponent<SoundManagerEventProccessor>();
    // PlayWithDelay does nothing until a component runs the routine it returns, and this object
    // exists only to be that host.
    host.startRoutine(sm->PlayWithDelay(tone, 0.5));
    t.stepSeconds(0.4);
    EXPECT_TRUE(sm->getAudibleSounds().empty());
    // Together with the 0.4 s before, 0.6 s have passed, beyond the 0.5 s delay.
    t.stepSeconds(0.2);
    ASSERT_EQ(sm->getAudibleSounds().size(), 1u);
    EXPECT_EQ(sm->getAudibleSounds()[0]->target(), &player());

    engine::GameObject& speaker = t.world.createObject("Speaker");
    // This overload plays on the object given instead of the default player.
    host.startRoutine(sm->PlayWithDelay(tone, &speaker, 0.1));
    t.stepSeconds(0.2);
    EXPECT_EQ(sourcesOn(&speaker), 1u);
}

TEST_F(SoundManagerTest, NewSourcesGoToTheMixerGroupSet) {
    auto music = engine::AudioMixerGroup::named("Music");
    music->setVolume(0.5f);
    SoundManager::setMixer(music);
    auto sound = sm->Play(clip("Test/tone"));
    // The group is shared by the managers, so it is cleared again. The sound made before keeps its
    // group, and only sources created from now on go without one.
    SoundManager::setMixer(nullptr);
    ASSERT_NE(sound->source(), nullptr);
    EXPECT_EQ(sound->source()->mixerGroup(), music);
    // Clip and layer are both at 1.0, so the group's 0.5 is what remains.
    EXPECT_FLOAT_EQ(sound->source()->outputVolume(), 0.5f);
    EXPECT_EQ(sm->Play(clip("Test/tone"))->source()->mixerGroup(), nullptr);
}

TEST_F(SoundManagerTest, SettingsVolumeChangesReachTheLayers) {
    // The living manager is registered with the save data as the receiver of volume settings.
    // Resetting it has to clear that link, even though the fixture still holds the manager.
    EXPECT_EQ(OskUtils::Data::SaveDataManager::soundLayers(), sm.get());
    auto& settings = OskUtils::Data::SaveDataManager::getInstance();
    settings.sfxVolume(0.3f);
    settings.voiceVolume(0.4f);
    settings.backgroundVolume(0.2f);
    EXPECT_FLOAT_EQ(layer("SFX")->Volume(), 0.3f);
    EXPECT_FLOAT_EQ(layer("VOICE")->Volume(), 0.4f);
    EXPECT_FLOAT_EQ(layer("BACKGROUND")->Volume(), 0.2f);
    // 0.1 differs from the three values set above, so a layer that took it by mistake would be
    // noticed.
    settings.MovieVolume(0.1f);  // no layer of its own
    for (auto& l : sm->getLayers()) EXPECT_NE(l->Volume(), 0.1f) << l->Name();
    SoundManager::reset();
    EXPECT_EQ(OskUtils::Data::SaveDataManager::soundLayers(), nullptr);
}

TEST_F(SoundManagerTest, AClipMovesBetweenLayers) {
    auto tone = clip("Test/tone");
    // A move can start from the clip or from the layer. Either way the old layer drops the clip
    // and the new one lists it, which keeps both sides in agreement.
    tone->ParentLayer(layer("VOICE"));
    EXPECT_FALSE(layer("SFX")->hasSound(tone));
    EXPECT_EQ(layer("VOICE")->getSoundList(), (SoundClips{tone}));
    EXPECT_EQ(tone->ParentLayer(), layer("VOICE"));
    layer("BACKGROUND")->addSound(tone);
    EXPECT_EQ(tone->ParentLayer(), layer("BACKGROUND"));
    EXPECT_TRUE(layer("VOICE")->getSoundList().empty());
    // Adding a clip to the layer it is already on must not list it twice.
    layer("BACKGROUND")->addSound(tone);
    EXPECT_EQ(layer("BACKGROUND")->getSoundList().size(), 1u);
}
