/*
 * Tests the home screen against a small content folder of its own, together with the pulser,
 * version label and link helpers. HomeWorld supplies settings that remember changes, a few
 * chapters and a launcher that records addresses instead of opening them. A test usually opens the
 * Home scene, clicks a button by dispatching to its MouseEventSystem, then reads the active scene,
 * the pending MovieConfig, the selected chapter or the console. Tests about anything but the first
 * visit set settings.intro beforehand, otherwise the home screen would leave for the intro film.
 */
#include "framework/Interface/Home/MainInterface.h"

#include <gtest/gtest.h>

#include "engine/Platform/Application.h"
#include "engine/Platform/Screen.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Text.h"
#include "framework/Data/SettingsFactory.h"
#include "framework/Events/MouseEventSystem.h"
#include "framework/Interface/Home/AddressOpener.h"
#include "framework/Interface/Events/NavigationEventSystem.h"
#include "framework/Interface/InterfacePlayList/ActionList.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "framework/Interface/Startup/ProductConfig.h"
#include "framework/Interface/Home/ScalePulser.h"
#include "framework/Interface/Home/SiteButton.h"
#include "framework/Interface/UI/RichTextLinkHandler.h"
#include "framework/Interface/UI/VersionDisplayUtility.h"
#include "framework/Interface/Video/MovieConfig.h"
#include "framework/Sound/SoundLayer.h"
#include "framework/Sound/SoundManager.h"
#include "tests/support/MemorySettings.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Interface;
using InterfacePlayList::ActionList;
using InterfacePlayList::InterfaceAction;
using OskUtils::Data::SettingsType;
using OskUtils::Events::MouseEventSystem;
using OskUtils::Events::MouseEventType;
using Video::MovieConfig;

namespace {
// Settings that remember the few values the home screen changes.
class HomeSettings : public MemorySettings {
public:
    bool intro = false;
    float voice = 1;
    // Stays default-constructed until a resolution is stored, which is how a test can tell that
    // nothing was saved.
    engine::Resolution stored;
    bool playedIntro() const override { return intro; }
    void playedIntro(bool value) override { intro = value; }
    float voiceVolume() const override { return voice; }
    void voiceVolume(float value) override {
        voice = value;
        SettingsChanged().invoke(SettingsType::VOICE_VOLUME);
    }
    void resolution(const engine::Resolution& value) override { stored = value; }
    // Reads the real screen state, so the old resolution the home screen returns to is the one in
    // force at that moment.
    engine::Resolution getActualCurrentResolution() const override { return engine::Screen::currentResolution(); }
};

struct HomeWorld : ::testing::Test {
    HomeSettings settings;
    TestWorld t{OSK_TEST_DIR "/framework/Interface/Home/content"};
    std::vector<std::string> launched;

    HomeWorld() {
        // Three chapters of two films each: enough for cap2 to select index 1, and for a chapter's
        // own currentIndex to stand at 1.
        for (int c = 0; c < 3; ++c)
            ActionList::AddCapitol({InterfaceAction(InterfacePlayList::ActionType::MOVIE, "first"),
                                    InterfaceAction(InterfacePlayList::ActionType::MOVIE, "second")});
        MainInterface::settingsSource = [this] { return &settings; };
        AddressOpener::launcher = [this](const std::string& program, const std::string& address) {
            launched.push_back(program + " " + address);
            return true;
        };
    }
    std::string scene() const { return t.world.activeScene().name(); }
    void openHome() {
        t.loadScene("Home");
        // The intro and the button set-up happen in the first frames, not during loading.
        t.step(2);
    }
    void click(const std::string& button) { t.find(button)->getComponent<MouseEventSystem>()->dispatchMouse(MouseEventType::CLICK); }
};
}  // namespace

TEST_F(HomeWorld, TheFirstVisitPlaysTheIntroAndASecondDoesNot) {
    openHome();
    EXPECT_TRUE(settings.intro);
    EXPECT_EQ(scene(), "VideoPlayer");
    // Consume takes the config away, so the Exists check at the end can only find one left by the
    // second visit.
    auto config = MovieConfig::Consume();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->targetMovie, "intro.mp4");
    // The film returns to "Interface" even though this test's home scene is called "Home".
    EXPECT_EQ(config->targetScene, "Interface");
    EXPECT_EQ(config->prevScene, "Interface");
    EXPECT_TRUE(config->skipable);
    EXPECT_FALSE(config->showControlUI);
    EXPECT_FALSE(config->hideBackButton);
    EXPECT_EQ(config->type, MovieConfig::MovieType::NORMAL);

    // The first visit went through the navigator, so its state is dropped before the home screen
    // opens again.
    Navigation::Navigator::resetInstance();
    openHome();
    EXPECT_EQ(scene(), "Home");
    EXPECT_FALSE(MovieConfig::Exists());
}

TEST_F(HomeWorld, WithoutAnIntroFilmTheFirstVisitStaysHomeAndLeavesTheFlag) {
    t.loadScene("Home");
    // Must be set between loading and the first step, because the intro is started during the
    // steps.
    t.find("MAIN")->getComponent<MainInterface>()->hasIntro = false;
    t.step(2);
    EXPECT_EQ(scene(), "Home");
    EXPECT_FALSE(settings.intro);
}

TEST_F(HomeWorld, AChapterButtonSelectsItsChapterFromTheStartAndOpensTheChapterScreen) {
    settings.intro = true;
    // As if the chapter had been left at its second film; the click has to take it back to 0.
    ActionList::chapters()[1].currentIndex = 1;
    openHome();
    EXPECT_EQ(ActionList::currentChapterIndex, -1) << "no chapter is selected on the home screen";
    // Names count from 1 and indexes from 0, so "cap2" selects chapter index 1.
    click("cap2");
    EXPECT_EQ(ActionList::currentChapterIndex, 1);
    EXPECT_EQ(ActionList::chapters()[1].currentIndex, 0);
    EXPECT_EQ(scene(), "Interface_Capitol");
}

TEST_F(HomeWorld, AGameButtonLeavesItsIntroFilmAndOpensTheVideoScene) {
    settings.intro = true;
    openHome();
    click("cap2game3");
    EXPECT_EQ(scene(), "VideoPlayer");
    auto config = MovieConfig::Consume();
    ASSERT_NE(config, nullptr);
    // Both names come from the button: chapter 2 and game 3 give the film c2i3.mp4, and the
    // button's own name is the scene to open after it.
    EXPECT_EQ(config->targetMovie, "c2i3.mp4");
    EXPECT_EQ(config->targetScene, "cap2game3");
    EXPECT_EQ(config->prevScene, "Interface");
    EXPECT_TRUE(config->showControlUI);
    EXPECT_TRUE(config->hideBackButton);
    EXPECT_FALSE(config->useActionListForNavigation);
}

TEST_F(HomeWorld, TheIntroButtonReplaysTheIntro) {
    settings.intro = true;
    openHome();
    click("intro");
    EXPECT_EQ(scene(), "VideoPlayer");
    auto config = MovieConfig::Consume();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->targetMovie, "intro.mp4");
}

TEST_F(HomeWorld, AButtonNameWithoutAChapterNumberIsAnErrorAndGoesNowhere) {
    settings.intro = true;
    openHome();
    // Renamed after the scene has started: the name is read at the click, so the error must
    // mention capX.
    t.find("cap2")->setName("capX");
    click("capX");
    EXPECT_EQ(scene(), "Home");
    EXPECT_EQ(ActionList::currentChapterIndex, -1);
    EXPECT_EQ(t.console.count(engine::LogType::Error,
                              "capX: a chapter button's name must be \"intro\" or \"cap\" and a chapter number"), 1);
}

TEST_F(HomeWorld, AChapterButtonBeyondTheProductsChaptersSaysSoAndGoesNowhere) {
    settings.intro = true;
    openHome();
    t.find("cap2")->setName("cap9");
    click("cap9");
    EXPECT_EQ(scene(), "Home");
    EXPECT_EQ(ActionList::currentChapterIndex, -1);
    // Only the start of the message is compared, leaving out the list of chapters that follows.
    EXPECT_EQ(t.console.count(engine::LogType::Error, "cap9: chapter 9 is not in product.json's \"chapters\" (it lists "), 1);
    // The name is well formed, so the complaint about malformed names must not appear as well.
    EXPECT_EQ(t.console.count(engine::LogType::Error, "a chapter button's name must be"), 0);
}

TEST_F(HomeWorld, TheCloseButtonAndEscapeQuit) {
    settings.intro = true;
    openHome();
    // In this scene one click quits without a question, unlike in the Interface scene.
    click("close");
    EXPECT_TRUE(engine::Application::quitRequested());
    // Cleared in between, so that Escape has to make the request by itself.
    engine::Application::resetQuit();
    t.pressKey(engine::KeyCode::Escape);
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(HomeWorld, TheFolderButtonHidesItself) {
    settings.intro = true;
    t.loadScene("Home");
    // The reference is taken before the first step, while the button is still active and find can
    // return it.
    engine::Ref<engine::GameObject> folder = t.find("folder");
    ASSERT_TRUE(folder);
    t.step(2);
    // Still set after the steps: the button is only deactivated, not destroyed.
    ASSERT_TRUE(folder);
    EXPECT_FALSE(folder->activeSelf());
}

TEST_F(HomeWorld, AVoiceVolumeChangeReachesTheVoiceLayerAtOnce) {
    settings.intro = true;
    openHome();
    auto sounds = OskUtils::Sound::SoundManager::getInstance();
    // No step follows, because the change event carries the new volume to the layer within the
    // call.
    settings.voiceVolume(0.25f);
    EXPECT_FLOAT_EQ(sounds->getLayerByName("VOICE")->Volume(), 0.25f);
    OskUtils::Sound::SoundManager::reset();
}

TEST_F(HomeWorld, AnUnconfirmedResolutionReturnsToTheOldOneAtZero) {
    settings.intro = true;
    openHome();
    // Starts from a known size that differs from the requested one, so both the change and the
    // return are visible.
    engine::Screen::setResolution(1920, 1080, false);
    engine::Resolution before = engine::Screen::currentResolution();
    engine::GameObject& root = t.world.createObject("MessageBox");
    root.addComponent<engine::Canvas>();
    auto& text = t.world.createObject("Text", &root.transform()).addComponent<engine::Text>();
    auto& box = root.addComponent<UI::MessageBox>();
    box.textField = &text;
    // Hidden from the start, so it is the request that has to bring it up.
    root.setActive(false);
    MainInterface& home = *t.find("MAIN")->getComponent<MainInterface>();
    home.messageBox = &box;

    // The new size applies at once and the box then asks whether to keep it; without an answer the
    // countdown from 15 undoes it.
    home.resolutionChangeRequested("1024x768");
    EXPECT_EQ(engine::Screen::currentResolution().width, 1024);
    EXPECT_EQ(home.activeCanvas.get(), &box);
    EXPECT_NE(text.text.find("În 15 secunde"), std::string::npos) << text.text;
    t.stepSeconds(1.01);
    EXPECT_NE(text.text.find("În 14 secunde"), std::string::npos) << "once a second: " << text.text;
    // 1.01 + 14.2 = 15.21 seconds in all, just past the end of the countdown.
    t.stepSeconds(14.2);
    EXPECT_EQ(engine::Screen::currentResolution().width, before.width);
    EXPECT_EQ(engine::Screen::currentResolution().height, before.height);
    EXPECT_EQ(home.activeCanvas.get(), nullptr);
    EXPECT_EQ(settings.stored, engine::Resolution{}) << "nothing stored without a yes";
}

TEST_F(HomeWorld, AMalformedResolutionLeavesTheScreenAlone) {
    settings.intro = true;
    openHome();
    engine::Screen::setResolution(1280, 720, false);
    // Width and height must be separated by an "x", so this text cannot be read as a size and the
    // request changes nothing.
    t.find("MAIN")->getComponent<MainInterface>()->resolutionChangeRequested("1024-768");
    EXPECT_EQ(engine::Screen::currentResolution().width, 1280);
}

TEST_F(HomeWorld, TheSiteButtonOpensOnlyConfiguredWebAddresses) {
    settings.intro = true;
    openHome();
    SiteButton& site = *t.find("site")->getComponent<SiteButton>();
    click("site");
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], "xdg-open http://127.0.0.1:8700/");
    struct Case {
        const char* url;
        bool opens;
    };
    // Another path on the configured host and port opens. Refused are other schemes, another host,
    // an address with no host, one containing a space and one that looks like a command-line
    // option. Port 87001 shows that comparing the beginning of the text is not enough, as it
    // starts with the same digits as 8700.
    for (const Case& c : {Case{"http://127.0.0.1:8700/api/help", true}, Case{"file:///etc/passwd", false},
                          Case{"javascript:alert(1)", false}, Case{"http://127.0.0.1:87001/", false},
                          Case{"http://127.0.0.1:8700/ --new-window x", false}, Case{"-h", false},
                          Case{"https://127.0.0.2/", false}, Case{"http://", false}}) {
        // Emptied for each case, so the count below belongs to this address alone.
        launched.clear();
        site.url = c.url;
        EXPECT_EQ(site.openSite(), c.opens) << c.url;
        EXPECT_EQ(launched.size(), c.opens ? 1u : 0u) << c.url;
    }
}

TEST(ScalePulser, GrowsAndShrinksAndRestoresItsScaleWhenItEnds) {
    TestWorld t;
    engine::GameObject& go = t.world.createObject("Pulse");
    // A starting scale other than 1 shows that the pulser returns to the object's own scale and
    // not to a fixed one.
    go.transform().setLocalScale({2, 2, 1});
    auto& pulser = go.addComponent<ScalePulser>();
    pulser.startPulsating(0.5f, 0.5f, 0, 1);
    t.stepSeconds(0.5);
    // Half a second takes the scale from 2 up to 2.5, and the next half brings it back. The
    // tolerance allows for time moving in whole frames.
    EXPECT_NEAR(go.transform().localScale().x, 2.5f, 0.05f);
    t.stepSeconds(0.5);
    EXPECT_NEAR(go.transform().localScale().x, 2.0f, 0.05f);
    t.stepSeconds(0.25);
    pulser.endPulsating();
    // The scale must be exactly 2 as soon as endPulsating returns, with no frame in between.
    EXPECT_FLOAT_EQ(go.transform().localScale().x, 2.0f);
    t.stepSeconds(1);
    EXPECT_FLOAT_EQ(go.transform().localScale().x, 2.0f) << "no tween runs on after the end";
    EXPECT_FALSE(pulser.isPulsating());
}

TEST(VersionDisplayUtility, ShowsTheVersionInTheConfiguredCorner) {
    TestWorld t;
    engine::GameObject& configObject = t.world.createObject("CONFIG");
    auto& config = configObject.addComponent<ProductConfig>();
    config.productFile = "";
    config.VERSION_STRING = "1.2.3.4";
    config.versionDisplayAlignment = VersionDisplayAlignment::TopLeft;
    // Takes no arguments: version and corner come from the ProductConfig in the world, so that has
    // to exist first.
    engine::GameObject& canvas = UI::VersionDisplayUtility::ShowAppVersion();
    EXPECT_EQ(canvas.name(), "VersionCanvas");
    auto* text = canvas.getComponentInChildren<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "v1.2.3.4");
    EXPECT_EQ(text->alignment, engine::TextAlignment::TopLeft);
    // The high sorting order draws the version above canvases with a lower one.
    EXPECT_EQ(canvas.getComponent<engine::Canvas>()->sortingOrder, 9999);
}

TEST_F(HomeWorld, ALinkedTextOpensItsAddressOnlyForItsLinkAndOnlyAConfiguredOne) {
    engine::GameObject& go = t.world.createObject("Support");
    auto& text = go.addComponent<engine::Text>();
    auto& link = go.addComponent<UI::RichTextLinkHandler>();
    // Ids are read with or without quotes and returned in the order of the text.
    EXPECT_EQ(UI::RichTextLinkHandler::linkIds("a <link=\"SUPPORT_LINK_ID_1\">x</link> <link=B>y</link>"),
              (std::vector<std::string>{"SUPPORT_LINK_ID_1", "B"}));
    // The handler's id is never set here, so it keeps its default, SUPPORT_LINK_ID. The text is
    // read at each openLink call, which is why swapping it is enough to change the answer.
    text.text = "Scrie-ne: <link=\"OTHER\">aici</link>";
    EXPECT_FALSE(link.openLink());
    text.text = "Scrie-ne: <link=\"SUPPORT_LINK_ID\">aici</link>";
    link.URL = "http://127.0.0.1:8700/ajutor";
    EXPECT_TRUE(link.openLink());
    // Host and port are the configured ones, so it is the scheme that gets this address refused.
    link.URL = "ftp://127.0.0.1:8700/";
    EXPECT_FALSE(link.openLink());
    // Of the three openLink calls only the second reached the launcher.
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], "xdg-open http://127.0.0.1:8700/ajutor");
}
