/*
 * Runs the shipped home scenes against in-memory settings and checks what a user would meet:
 * button sizes, placeholder games, the settings panel, button animation and the question before
 * quitting. The fixture only installs the settings source; each test loads its own scene, so it
 * can change the settings first. Input comes either as a real press at a screen position or as an
 * event dispatched straight to a button's MouseEventSystem, and time moves only when a test steps
 * the world.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Platform/Application.h"
#include "engine/Render/Camera.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Resources/Resources.h"
#include "engine/Physics/Collider2D.h"
#include "framework/Events/MouseEventSystem.h"
#include "framework/Interface/Home/CapButton.h"
#include "framework/Interface/Events/NavigationEventSystem.h"
#include "framework/Interface/Home/InterfaceCloseButton.h"
#include "framework/Interface/Home/MainInterface.h"
#include "framework/Interface/UI/MessageBox.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "framework/Interface/Home/VadIza_CapButton.h"
#include "framework/Sound/SoundLayer.h"
#include "framework/Sound/SoundManager.h"
#include "engine/UI/Button.h"
#include "engine/UI/Slider.h"
#include "tests/support/MemorySettings.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Interface;
using OskUtils::Events::MouseEventSystem;
using OskUtils::Events::MouseEventType;

namespace {
class IntroSeen : public MemorySettings {
public:
    float voice = 1;
    bool playedIntro() const override { return true; }
    float voiceVolume() const override { return voice; }
    // Storing the value also raises SettingsChanged, which is how the voice layer learns of it
    // without waiting for a frame.
    void voiceVolume(float value) override {
        voice = value;
        SettingsChanged().invoke(OskUtils::Data::SettingsType::VOICE_VOLUME);
    }
};

struct VolumeScenes : ::testing::Test {
    IntroSeen settings;
    TestWorld t;
    VolumeScenes() {
        MainInterface::settingsSource = [this] { return &settings; };
    }
    ~VolumeScenes() override {
        // The installed lambda points into this fixture, so the static hook must drop it before
        // settings goes away.
        MainInterface::settingsSource = [] { return nullptr; };
    }
    // As a grown-up opens it: a press held past the gate's time.
    void holdSettingsButton() {
        engine::Vector3 p = engine::Camera::main()->worldToScreenPoint(t.find("settings")->transform().position());
        t.mouseDown({p.x, p.y});
        // Slightly more than the two seconds the gate needs, so the panel is open before the
        // button is released.
        t.stepSeconds(2.1);
        t.mouseUp({p.x, p.y});
        t.step();
    }
    // Warnings count as well as errors: a scene that loads with either is not clean.
    int problems() const { return t.console.count(engine::LogType::Error) + t.console.count(engine::LogType::Warning); }
};
}  // namespace

TEST_F(VolumeScenes, TheHomeScreenHasEveryButtonBigEnoughAndLoadsCleanly) {
    t.loadScene("Interface");
    t.stepSeconds(2);  // past the buttons' growing in
    EXPECT_EQ(problems(), 0);
    std::vector<std::string> names{"intro", "cap1", "cap2", "cap3", "cap4", "cuprins", "settings", "close", "site"};
    // Nine single buttons plus 4 x 4 game buttons, 25 names in all.
    for (int c = 1; c <= 4; ++c)
        for (int g = 1; g <= 4; ++g) names.push_back("cap" + std::to_string(c) + "game" + std::to_string(g));
    for (const std::string& name : names) {
        engine::GameObject* button = t.find(name);
        ASSERT_NE(button, nullptr) << name;
        auto* collider = button->getComponent<engine::Collider2D>();
        ASSERT_NE(collider, nullptr) << name;
        // 100 pixels to a unit at 1080 lines: a child's finger needs 150.
        engine::Vector3 box = collider->bounds().size();
        // Bounds are in world units: a collider 1.5 units wide gives 150 and passes, one of 1.4
        // gives 140 and fails. The collider is measured, not the sprite, because it is what takes
        // the touch.
        EXPECT_GE(box.x * 100, 150) << name;
        EXPECT_GE(box.y * 100, 150) << name;
    }
    // A hidden object is not returned by find, so null here means that the button is inactive or
    // gone.
    EXPECT_EQ(t.find("folder"), nullptr) << "the folder button hides itself";
}

// A game whose own scene has not come yet says so.
static bool isPlaceholder(const std::string& scene) {
    // Null when there is no such scene file; the caller then skips that game just as it skips a
    // finished one.
    const nlohmann::json* data = engine::Resources::contentJson("scenes/" + scene + ".json");
    // The whole scene is searched as text, so it does not matter which object carries the
    // sentence. dump() leaves non-ASCII letters as UTF-8 by default, which is why the Romanian
    // letters can match.
    return data && data->dump().find("Jocul vine în curând") != std::string::npos;
}

TEST_F(VolumeScenes, EveryGamePlaceholderSaysSoAndItsCloseButtonGoesHome) {
    for (int c = 1; c <= 4; ++c)
        for (int g = 1; g <= 4; ++g) {
            std::string name = "cap" + std::to_string(c) + "game" + std::to_string(g);
            // A game drops out of this test once its own scene no longer contains the sentence.
            if (!isPlaceholder(name)) continue;
            t.loadScene(name);
            t.step();
            ASSERT_NE(t.find("Label/Title"), nullptr) << name;
            // The close button is the object named "Interface", like the scene it leads to. The
            // scene has already changed when dispatchMouse returns, so no step is needed before
            // the check.
            t.find("Interface")->getComponent<MouseEventSystem>()->dispatchMouse(MouseEventType::CLICK);
            EXPECT_EQ(t.world.activeScene().name(), "Interface") << name;
        }
    EXPECT_EQ(t.console.count(engine::LogType::Error), 0);
}

TEST_F(VolumeScenes, TheSettingsPanelStoresTheVoiceVolumeAndTheVoiceLayerFollowsAtOnce) {
    t.loadScene("Interface");
    t.step(2);
    auto sounds = OskUtils::Sound::SoundManager::getInstance();
    MainInterface& home = *t.find("MAIN")->getComponent<MainInterface>();
    UI::SettingsCanvas& panel = *home.settingsCanvas;
    // The panel gets the fixture's settings before it is opened, so what Apply stores can be read
    // back from settings.voice.
    panel.Settings = &settings;
    panel.InitDone = true;
    holdSettingsButton();
    EXPECT_EQ(home.activeCanvas.get(), &panel);
    EXPECT_TRUE(panel.gameObject().activeSelf());
    ASSERT_TRUE(panel.ApplyButton);
    ASSERT_TRUE(panel.VoiceVolumeSlider);
    EXPECT_TRUE(panel.ApplyButton->isInteractable());
    panel.VoiceVolumeSlider->setValue(0.3f);
    // No step follows the press: the store, the change event and the layer's new volume must all
    // happen inside this call.
    panel.ApplyButton->press();
    EXPECT_FLOAT_EQ(settings.voice, 0.3f);
    EXPECT_FLOAT_EQ(sounds->getLayerByName("VOICE")->Volume(), 0.3f);
    // Closing takes some frames, so the panel and activeCanvas are checked only after a short
    // wait.
    t.stepSeconds(0.2);
    EXPECT_FALSE(panel.gameObject().activeSelf());
    EXPECT_EQ(home.activeCanvas.get(), nullptr) << "cleared two frames after the panel closed";
    // The sound manager is shared, so it is reset to keep the 0.3 volume from reaching later
    // tests.
    OskUtils::Sound::SoundManager::reset();
}

TEST_F(VolumeScenes, ChapterButtonsGrowInAndTheButtonUnderThePointerTiltsAndGetsTheHighlight) {
    t.loadScene("Interface");
    t.step();
    engine::GameObject& cap3 = *t.find("cap3");
    // Checked after a single step, because the growth is over within the next 1.5 seconds.
    EXPECT_LT(cap3.transform().localScale().x, 0.5f) << "still growing in";
    t.stepSeconds(1.5);
    EXPECT_NEAR(cap3.transform().localScale().x, 1.0f, 0.01f);
    cap3.getComponent<MouseEventSystem>()->dispatchMouse(MouseEventType::ENTER);
    t.stepSeconds(0.5);
    float tilt = cap3.transform().localEulerAngles().z;
    // Euler angles may come back in the range 0 to 360, so a tilt of -10 reads as 350; subtracting
    // 360 makes it -10 again.
    if (tilt > 180) tilt -= 360;
    // The sign is dropped because the button may tilt to either side.
    EXPECT_NEAR(std::abs(tilt), 10.0f, 0.5f);
    ASSERT_NE(t.find("cap3/Highlight"), nullptr) << "the highlight moved under the button";
    cap3.getComponent<MouseEventSystem>()->dispatchMouse(MouseEventType::EXIT);
    t.stepSeconds(0.5);
    tilt = cap3.transform().localEulerAngles().z;
    if (tilt > 180) tilt -= 360;
    EXPECT_NEAR(tilt, 0.0f, 0.5f);
}

TEST_F(VolumeScenes, TheSettingsPanelShowsTheStoredFilmModeAndRomanianQualityNames) {
    // Set before the scene loads, as a value left by an earlier run would be.
    settings.mode = OskUtils::Data::MobileVideoPlaybackMode::FROM_FILE_SYSTEM;
    t.loadScene("Interface");
    t.step(2);
    MainInterface& home = *t.find("MAIN")->getComponent<MainInterface>();
    UI::SettingsCanvas& panel = *home.settingsCanvas;
    panel.Settings = &settings;
    panel.InitDone = true;
    holdSettingsButton();
    ASSERT_TRUE(panel.VideoPlaybackModeOption);
    EXPECT_EQ(panel.VideoPlaybackModeOption->CurrentOptionIndex(), 1) << "a restart shows what was stored";
    panel.ApplyButton->press();
    // Apply writes back what the option shows, so an option that started on the wrong entry would
    // overwrite the stored mode here.
    EXPECT_EQ(settings.mode, OskUtils::Data::MobileVideoPlaybackMode::FROM_FILE_SYSTEM) << "and applying keeps it";
    ASSERT_TRUE(panel.QualityTextOption);
    EXPECT_EQ(panel.QualityTextOption->Options, (std::vector<std::string>{"Scăzută", "Medie", "Înaltă"}));
}

TEST_F(VolumeScenes, TheHomeScreensCloseAsksFirstAndEscapeOpensAndAnswersTheSameQuestion) {
    // The quit request is static state, so one left by an earlier test would break the checks
    // below.
    engine::Application::resetQuit();
    t.loadScene("Interface");
    t.step(2);
    // The box is reached through the close button's own reference, since find does not return
    // hidden objects.
    auto& box = *t.find("close")->getComponent<InterfaceCloseButton>()->messageBox;
    auto* close = t.find("close")->getComponent<MouseEventSystem>();
    close->dispatchMouse(MouseEventType::CLICK);
    t.step();
    EXPECT_TRUE(box.gameObject().activeSelf()) << "one tap only asks";
    EXPECT_EQ(box.textField->text, "Vrei să ieși din aplicație?");
    EXPECT_FALSE(engine::Application::quitRequested());
    box.noButton->press();
    t.step(2);
    EXPECT_FALSE(box.gameObject().activeSelf());
    EXPECT_FALSE(engine::Application::quitRequested());

    t.pressKey(engine::KeyCode::Escape);
    t.step();
    EXPECT_TRUE(box.gameObject().activeSelf()) << "Escape asks the same";
    // Escape depends on the state: it opens the question when the box is closed and answers no
    // when it is open.
    t.pressKey(engine::KeyCode::Escape);
    t.step(2);
    EXPECT_FALSE(box.gameObject().activeSelf()) << "and a second Escape answers no";
    EXPECT_FALSE(engine::Application::quitRequested());

    close->dispatchMouse(MouseEventType::CLICK);
    t.step();
    box.yesButton->press();
    t.step(2);
    EXPECT_TRUE(engine::Application::quitRequested());
    // Cleared again so that the quit accepted here does not leak into the next test.
    engine::Application::resetQuit();
}
