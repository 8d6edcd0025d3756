/*
 * Moves a simulated mouse over objects that carry a NameSayer and checks which voice starts, how
 * loud it is and when it stops. The voice is found by the object's name among the clips registered
 * with the sound manager, so an object without a matching clip stays silent. A pointer move takes
 * effect only through the frame step that follows it, which is why the tests pair the two. The
 * tests keep their own pointer to the spoken sound, because the sayer may drop its pointer when
 * the mouse leaves.
 */
#include "framework/Sound/NameSayer.h"

#include <gtest/gtest.h>

#include "engine/Platform/Screen.h"
#include "framework/Data/SaveDataManager.h"
#include "framework/Sound/AudibleSound.h"
#include "framework/Sound/SoundClip.h"
#include "framework/Sound/SoundLayer.h"
#include "tests/framework/Sound/SoundTestSupport.h"

using namespace OskUtils::Sound;
using OskUtils::Data::SaveDataManager;
using engine::LogType;
using engine::Vector2;

namespace {

// One UI element named `name` in the middle of the screen that says its name, and the
// voices of the chapter buttons registered.
std::string elementScene(const std::string& name) {
    return R"({ "objects": [
      { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
      { "name": "Voices", "components": [ { "type": "SceneSounds", "fields": { "clips": ["Voices/cap1", "Voices/cap2"] } } ] },
      { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
        { "name": ")" + name + R"(", "components": [
            { "type": "RectTransform", "fields": { "sizeDelta": [300, 300] } },
            { "type": "Image", "fields": { "color": "#FF8000" } },
            { "type": "NameSayer", "fields": { "type": 2 } } ] } ] } ] })";
}

// The first point is half of the fixed 1920 by 1080 screen, where the 300 by 300 element sits; the
// second lies well outside it.
const Vector2 middle{960, 540}, corner{20, 20};

class NameSayerTest : public testing::Test {
protected:
    // The size is set before a test loads a scene, since the pointer positions used here are
    // worked out for these pixels.
    NameSayerTest() {
        engine::Screen::setFixedSize(1920, 1080);
    }

    // Parks the pointer away from the element and runs a frame, so the test's own move counts as a
    // fresh entry. The world owns the returned object, and the scene must hold a NameSayer because
    // the search result is dereferenced unchecked.
    NameSayer& show(const std::string& name) {
        t.loadSceneText(elementScene(name));
        t.mouseMove(corner);
        t.step();
        return *t.world.findObjectOfType<NameSayer>();
    }
    TestWorld t;
};

}  // namespace

TEST_F(NameSayerTest, RestingOnAnElementSaysItsNameAndLeavingStopsIt) {
    NameSayer& sayer = show("cap2");
    t.mouseMove(middle);
    t.step();
    ASSERT_NE(sayer.playingSound, nullptr);
    auto said = sayer.playingSound;
    EXPECT_EQ(said->Name(), "cap2");
    EXPECT_EQ(said->Sound()->ParentLayer()->Name(), "VOICE");
    EXPECT_TRUE(said->isPlaying());
    EXPECT_EQ(said->target(), sayer.sManager->defaultPlayer());

    t.mouseMove(corner);
    t.step();
    EXPECT_EQ(sayer.playingSound, nullptr);
    EXPECT_FALSE(said->isPlaying());
    EXPECT_TRUE(sayer.sManager->getAudibleSounds().empty());
    EXPECT_EQ(t.console.count(LogType::Warning), 0);
}

TEST_F(NameSayerTest, AnElementWithoutAVoiceGivesOneWarningAndSaysNothing) {
    NameSayer& sayer = show("Lighthouse");
    t.mouseMove(middle);
    t.step();
    EXPECT_EQ(sayer.playingSound, nullptr);
    // The part before the comma is the clip's name, empty here because no clip is called
    // Lighthouse. Leaving the element later must not add a second warning.
    EXPECT_EQ(t.console.texts(LogType::Warning), std::vector<std::string>{"Invalid parameters:,DEFAULT_SOUND_PLAYER"});
    EXPECT_TRUE(sayer.sManager->getAudibleSounds().empty());
    t.mouseMove(corner);
    t.step();
    EXPECT_EQ(t.console.count(LogType::Warning), 1);
}

TEST_F(NameSayerTest, TheVoiceLayerTakesTheStoredVoiceVolume) {
    // Stored before the scene is loaded, so the layer has to pick the value up by itself; the
    // later write of 1.0 must reach a sound that is already playing.
    SaveDataManager::getInstance().voiceVolume(0.45f);
    NameSayer& sayer = show("cap1");
    EXPECT_FLOAT_EQ(sayer.sManager->getLayerByName("VOICE")->Volume(), 0.45f);
    t.mouseMove(middle);
    t.step();
    ASSERT_NE(sayer.playingSound, nullptr);
    EXPECT_FLOAT_EQ(sayer.playingSound->ActualVolume(), 0.45f);
    SaveDataManager::getInstance().voiceVolume(1.0f);
    EXPECT_FLOAT_EQ(sayer.playingSound->ActualVolume(), 1.0f);
}

TEST_F(NameSayerTest, AWorldObjectSaysItsNameOnItsPointerEvents) {
    t.loadScene("Songs");
    t.mouseMove(corner);
    t.step();
    NameSayer* sayer = t.find("Back")->getComponent<NameSayer>();
    ASSERT_NE(sayer, nullptr);
    t.mouseMove({130, 960});
    t.step();
    ASSERT_NE(sayer->playingSound, nullptr);
    auto said = sayer->playingSound;
    EXPECT_EQ(said->Name(), "Back");
    t.mouseMove({400, 700});
    t.step();
    EXPECT_EQ(sayer->playingSound, nullptr);
    EXPECT_FALSE(said->isPlaying());

    // An exit after the name was said in full leaves nothing to stop.
    t.mouseMove({130, 960});
    t.step();
    said = sayer->playingSound;
    ASSERT_NE(said, nullptr);
    said->Stop();
    t.mouseMove({400, 700});
    t.step();
    // The sayer clears its pointer on exit only if the sound was still playing, so a non-null
    // playingSound does not prove that something is heard.
    EXPECT_EQ(sayer->playingSound, said);
}
