/*
 * Tests the loading screen's fades, text and camera following, and its part in a scene change.
 * Some tests build a screen from a prefab with make and drive its fades by hand; others set the
 * prefab on the Navigator and let LoadLevel create, cover, uncover and remove the screen. FadeDone
 * reports 1 when covered and 0 when uncovered. The later tests tap the middle of the screen to see
 * who hears the pointer during a change, and follow the switch in MouseEventProccessor.
 */
#include "framework/Interface/Loading/LoadingScreen.h"

#include <gtest/gtest.h>

#include "engine/Platform/Screen.h"
#include "engine/Render/Camera.h"
#include "engine/Scene/Prefab.h"
#include "engine/UI/Button.h"
#include "framework/Data/Connectivity/ConnectivityChecker.h"
#include "framework/Data/SettingsFactory.h"
#include "framework/Events/MouseEventProccessor.h"
#include "framework/Events/MouseEventSystem.h"
#include "framework/Interface/Events/NavigationEventSystem.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "framework/Interface/Navigation/SceneInitMonitor.h"
#include "tests/support/MemorySettings.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Interface;
using Navigation::ILoadingScreen;
using Navigation::Navigator;
using Navigation::SceneInitMonitor;
using OskUtils::Data::Connectivity::ConnectivityChecker;
using OskUtils::Data::Connectivity::ConnectivityStatus;
using engine::Color;
using engine::LogType;

namespace {
// Length of one step at 60 frames a second, used to stop just short of or just past the end of a
// fade.
constexpr double frame = 1.0 / 60.0;
// Differs from white in alpha alone, so a fade changes nothing but the opacity.
constexpr Color clearWhite{1, 1, 1, 0};

struct LoadingWorld : ::testing::Test {
    TestWorld t{OSK_TEST_DIR "/framework/Interface/Loading/content"};
    std::vector<int> fades;

    LoadingWorld() {
        // Fixes the size so that a tap at (960, 540) lands in the middle on every machine.
        engine::Screen::setFixedSize(1920, 1080);
        t.loadScene("Old");
        t.step();  // the first frame of a world has no length
    }

    // Builds a screen without the Navigator, so the test itself must start the fades. Listening
    // begins here, before any fade can report.
    LoadingScreen& make(const std::string& name) {
        auto prefab = engine::Prefab::load(name);
        engine::GameObject* go = prefab ? prefab->instantiate(t.world) : nullptr;
        LoadingScreen* s = go ? go->getComponent<LoadingScreen>() : nullptr;
        EXPECT_NE(s, nullptr) << name;
        listen(*s);
        return *s;
    }
    void listen(LoadingScreen& s) {
        s.FadeDone().add([this](ILoadingScreen&, int state) { fades.push_back(state); });
    }
    // Only stores the template; the screen appears with LoadLevel. Its callbacks do not reach
    // `fades` unless the test calls listen.
    Navigator& navigatorWith(const std::string& name) {
        Navigator& n = Navigator::getInstance();
        n.setLoadingScreenPrefab<LoadingScreen>(engine::Prefab::load(name));
        return n;
    }
    LoadingScreen* screen() const { return t.world.findObjectOfType<LoadingScreen>(); }
    std::string scene() const { return t.world.activeScene().name(); }
    // Every sprite renderer of the screen, and its text when it has one.
    static std::vector<Color> colours(LoadingScreen& s) {
        std::vector<Color> out;
        // True takes inactive children in as well, so a hidden picture is not missed.
        for (auto* r : s.gameObject().getComponentsInChildren<engine::SpriteRenderer>(true)) out.push_back(r->color);
        if (s.textMesh) out.push_back(s.textMesh->color);
        return out;
    }
};
}  // namespace

TEST_F(LoadingWorld, EveryPictureStartsClearAndTheScreenOutlivesTheScene) {
    LoadingScreen& s = make("Full");
    std::vector<Color> cs = colours(s);
    // Four pictures and no text, because ShowLoadingText has not been called.
    ASSERT_EQ(cs.size(), 4u);
    for (Color c : cs) EXPECT_EQ(c, clearWhite);
    t.loadScene("Plain");
    t.step();
    // Comparing addresses shows that it is the same screen and not one made again by the new
    // scene.
    EXPECT_EQ(screen(), &s);
}

TEST_F(LoadingWorld, BothCallbacksComeWhateverPicturesTheScreenHas) {
    struct Case {
        const char* name;
        bool hasBackground;
    };
    for (Case c : {Case{"Full", true}, Case{"BgOnly", true}, Case{"AnimOnly", false}, Case{"FiguresOnly", false},
                   Case{"Empty", false}}) {
        SCOPED_TRACE(c.name);
        // The fixture lives through all five cases, so the callbacks and messages of the previous
        // one must go first.
        fades.clear();
        t.console.clear();
        LoadingScreen& s = make(c.name);
        // A prefab without a background logs one error about the field, but its fades still have
        // to run and report, even with no picture at all.
        EXPECT_EQ(t.console.count(LogType::Error, "field 'bg'"), c.hasBackground ? 0 : 1);
        s.startFadeIn();
        // The fade takes half a second, 30 frames. The test stops at 28 to see no callback, then
        // runs to 31 to see exactly one.
        t.stepSeconds(0.5 - 2 * frame);
        EXPECT_TRUE(fades.empty()) << "covered before the fade has run its time";
        t.stepSeconds(3 * frame);
        EXPECT_EQ(fades, std::vector<int>{1});
        for (Color col : colours(s)) EXPECT_EQ(col, Color::white());

        // The fade out is handed the load it belongs to. The screen then removes itself, which
        // leaves the world ready for the next case.
        s.startFadeOut(t.world.scenes().loadSceneAsync("Plain"));
        ASSERT_TRUE(t.stepUntil([&] { return screen() == nullptr; }, 60));
        EXPECT_EQ(fades, (std::vector<int>{1, 0}));
    }
}

TEST_F(LoadingWorld, TheFadeIsLinearAndTakesEveryPictureAndTheTextAlong) {
    LoadingScreen& s = make("Full");
    s.ShowLoadingText();
    s.startFadeIn();
    // Half of the half second has passed, so a linear fade stands at alpha 0.5. The text was added
    // before the fade began and must be at the same point.
    t.stepSeconds(0.25);
    for (Color c : colours(s)) EXPECT_NEAR(c.a, 0.5f, 0.01f);
}

TEST_F(LoadingWorld, TheScreenStaysUpUntilTheNewScenesMonitorIsReady) {
    Navigator& n = navigatorWith("Full");
    ASSERT_TRUE(n.LoadLevel("New"));
    ASSERT_TRUE(t.stepUntil([&] { return scene() == "New"; }));
    // The monitor comes with the new scene, so it can be fetched only after that scene is active.
    SceneInitMonitor* monitor = SceneInitMonitor::Instance.get();
    ASSERT_NE(monitor, nullptr);
    // Far longer than a fade, so a screen that did not wait for the monitor would be gone by now.
    t.stepSeconds(5);
    ASSERT_TRUE(n.isLoading()) << "no uncover without the monitor";
    EXPECT_EQ(screen()->bg->color, Color::white());
    monitor->InitDone();
    int frames = 0;
    // The comma expression counts a frame and yields false, so `frames` grows only while loading
    // goes on.
    ASSERT_TRUE(t.stepUntil([&] { return !n.isLoading() || (++frames, false); }, 120));
    // The wait ends a frame after it sees the flag, then one fade.
    EXPECT_GE(frames, 30);
    // 30 frames are the fade itself; the rest allows for the frames around the wait.
    EXPECT_LE(frames, 34);
    t.step();
    EXPECT_EQ(screen(), nullptr);
}

TEST_F(LoadingWorld, AMonitorThatTimesOutStillLetsTheScreenGo) {
    Navigator& n = navigatorWith("Full");
    n.LoadLevel("Slow");
    ASSERT_TRUE(t.stepUntil([&] { return scene() == "Slow"; }));
    // Just short of the point where this scene's monitor gives up. The 60 frames that follow have
    // room for the timeout and the half-second fade.
    t.stepSeconds(0.9);
    EXPECT_TRUE(n.isLoading());
    EXPECT_TRUE(t.stepUntil([&] { return !n.isLoading(); }, 60));
    EXPECT_EQ(t.console.count(LogType::Error, "SceneInit timed out!"), 1);
}

TEST_F(LoadingWorld, TheScreenFollowsTheMainCameraOnTheScreenPlane) {
    Navigator& n = navigatorWith("Full");
    n.LoadLevel("New");
    LoadingScreen* s = screen();
    EXPECT_EQ(s->transform().position(), (engine::Vector3{0, 0, 0}));
    ASSERT_TRUE(t.stepUntil([&] { return scene() == "New"; }));
    t.step();
    // Takes x and y from the new scene's camera but keeps z at 0, so the pictures stay on the
    // screen plane and not at the camera's depth.
    EXPECT_EQ(s->transform().position(), (engine::Vector3{4, -2, 0}));
    engine::Camera::main()->transform().setPosition({-7, 1, -10});
    // The position is brought up to date in a step, not at the moment the camera moves.
    t.step();
    EXPECT_EQ(s->transform().position(), (engine::Vector3{-7, 1, 0}));
}

TEST_F(LoadingWorld, WithoutATextResourceTheLoadingTextTakesTheDefaults) {
    LoadingScreen& s = make("Full");
    s.ShowLoadingText();
    ASSERT_TRUE(s.textMesh);
    engine::TextRenderer& text = *s.textMesh;
    EXPECT_EQ(text.gameObject().name(), "LoadingText");
    // As a child of the screen the text moves along when the screen follows the camera.
    EXPECT_EQ(&text.transform().parent()->gameObject(), &s.gameObject());
    EXPECT_EQ(text.text, "Vă rugăm să așteptați!\nSe verifică fișierele...");
    EXPECT_EQ(text.sortingLayerName, "UI");
    EXPECT_EQ(text.sortingOrder, 5);
    EXPECT_EQ(text.alignment, engine::TextAlignment::Center);
    EXPECT_EQ(text.color, clearWhite) << "it fades in with the pictures";
    EXPECT_EQ(text.fontSize, 11);
    EXPECT_EQ(text.transform().localPosition(), (engine::Vector3{0, -3.5f, 0}));
    EXPECT_EQ(text.rectSize, (engine::Vector2{16, 2.5f}));
    EXPECT_TRUE(t.console.contains("\"FontSize\":11")) << "the defaults are logged";
}

TEST_F(LoadingWorld, TheLoadingTextTakesItsLayerFromTheFirstPictureThereIs) {
    struct Case {
        const char* name;
        const char* layer;
    };
    // The layer depends on which pictures the prefab has: without a background it comes from the
    // animation or the figures. This keeps the text in a layer the screen already uses.
    for (Case c : {Case{"Full", "UI"}, Case{"AnimOnly", "foreground7"}, Case{"FiguresOnly", "foreground5"}}) {
        LoadingScreen& s = make(c.name);
        s.ShowLoadingText();
        EXPECT_EQ(s.textMesh->sortingLayerName, c.layer) << c.name;
    }
    LoadingScreen& empty = make("Empty");
    // Caught by hand so that the message can be compared too. With no picture to copy from, the
    // text is refused instead of getting a default layer.
    try {
        empty.ShowLoadingText();
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "No sprite renderer to copy sorting layer from");
    }
}

TEST_F(LoadingWorld, ForcedVisibleShowsEverythingAtOnceWithoutACallback) {
    LoadingScreen& s = make("Full");
    s.ShowLoadingText();
    s.forceVisible(true);
    for (Color c : colours(s)) EXPECT_EQ(c, Color::white());
    // Twice the length of a fade, so a late callback would have arrived. Code that waits for
    // FadeDone gets no signal from forceVisible.
    t.stepSeconds(1);
    EXPECT_TRUE(fades.empty());
}

TEST_F(LoadingWorld, CleanupTweensStopsTheFadesWhereTheyAre) {
    LoadingScreen& s = make("Full");
    s.startFadeIn();
    t.stepSeconds(0.25);
    s.CleanupTweens();
    EXPECT_EQ(t.console.count(LogType::Log, "Cleaning up tweens"), 1);
    // The colours are kept right after the stop. A second later they must be unchanged, and the
    // covered callback of the broken-off fade must not have come.
    std::vector<Color> halfway = colours(s);
    t.stepSeconds(1);
    EXPECT_EQ(colours(s), halfway);
    EXPECT_TRUE(fades.empty());
}

TEST_F(LoadingWorld, NoButtonOfEitherSceneHearsThePointerWhileTheScreenIsUp) {
    t.loadScene("WithButton");
    t.step();
    int oldClicks = 0, newClicks = 0;
    t.find("Canvas/Button")->getComponent<engine::Button>()->onClick.add([&] { ++oldClicks; });
    const engine::Vector2 middle{960, 540};
    // Without this first click a button that never worked would pass the checks below.
    t.tap(middle);
    ASSERT_EQ(oldClicks, 1) << "the button works";

    Navigator& n = navigatorWith("Full");
    n.LoadLevel("WithButton2");
    // LoadLevel has just returned, so the old scene is still active under a screen that has only
    // begun to fade in.
    t.tap(middle);
    EXPECT_EQ(oldClicks, 1) << "while the screen fades in";
    ASSERT_TRUE(t.stepUntil([&] { return scene() == "WithButton2"; }));
    // The same path now leads to the new scene's button, so it must be looked up again after the
    // change.
    t.find("Canvas/Button")->getComponent<engine::Button>()->onClick.add([&] { ++newClicks; });
    t.tap(middle);
    EXPECT_EQ(newClicks, 0) << "while the screen still covers the new scene";
    ASSERT_TRUE(t.stepUntil([&] { return !n.isLoading(); }));
    // The screen leaves the world a step after loading ends; until then it could still take the
    // tap.
    t.step();
    t.tap(middle);
    EXPECT_EQ(newClicks, 1) << "once the screen has gone";
}

namespace {
// Clicks the reacting piece of the scene hears.
struct PieceClicks {
    int count = 0;
    void listenTo(engine::GameObject* piece) {
        // The listener holds on to this counter, so the counter must live as long as the piece can
        // send events. Types other than CLICK are not counted.
        piece->getComponent<OskUtils::Events::MouseEventSystem>()->MouseEvent.add(
            [this](engine::GameObject*, OskUtils::Events::MouseEventType type) {
                count += type == OskUtils::Events::MouseEventType::CLICK;
            });
    }
};
OskUtils::Events::MouseEventProccessor& processor() { return OskUtils::Events::MouseEventProccessor::Instance(); }

// The settings the screen reads, whichever the process holds.
OskUtils::Data::ISettings& settings() {
    // Static because the factory goes on referring to it after the test. It is installed only when
    // the process has no settings yet, so existing ones stay in place.
    static MemorySettings still;
    if (!OskUtils::Data::SettingsFactory::Settings()) OskUtils::Data::SettingsFactory::SetSettingsReference(still);
    return *OskUtils::Data::SettingsFactory::Settings();
}
}  // namespace

TEST_F(LoadingWorld, TheOldScenesPointerSwitchGoesOffAsTheScreenFadesIn) {
    EXPECT_TRUE(processor().captureEvents());
    navigatorWith("Full").LoadLevel("Plain");
    // No step lies between LoadLevel and this check: the switch goes off within the call, before
    // the first frame of the fade.
    EXPECT_FALSE(processor().captureEvents());
    EXPECT_EQ(t.console.count(LogType::Log, "Setting captureEvents to: False"), 1);
}

TEST_F(LoadingWorld, NoReactingObjectOfEitherSceneHearsThePointerWhileTheScreenIsUp) {
    t.loadScene("WithPiece");
    t.step();
    PieceClicks oldScene, newScene;
    oldScene.listenTo(t.find("Piece"));
    const engine::Vector2 middle{960, 540};
    t.tap(middle);
    ASSERT_EQ(oldScene.count, 1) << "the piece works";

    Navigator& n = navigatorWith("Full");
    n.LoadLevel("WithPiece2");
    t.tap(middle);
    EXPECT_EQ(oldScene.count, 1) << "while the screen fades in";
    ASSERT_TRUE(t.stepUntil([&] { return scene() == "WithPiece2"; }));
    newScene.listenTo(t.find("Piece"));
    // With the switch on, it cannot be what silences the next tap. The covering screen has to hold
    // the pointer back itself.
    ASSERT_TRUE(processor().captureEvents()) << "a new scene starts with its switch on";
    t.tap(middle);
    EXPECT_EQ(newScene.count, 0) << "while the screen still covers the new scene";
    ASSERT_TRUE(t.stepUntil([&] { return !n.isLoading(); }));
    t.step();
    t.tap(middle);
    EXPECT_EQ(newScene.count, 1) << "once the screen has gone";
}

TEST_F(LoadingWorld, AfterTheUncoverThePointerIsOnUnlessTheSceneDecides) {
    struct Case {
        const char* scene;
        bool offlineVideo;
        bool onAfter;
    };
    OskUtils::Data::ISettings& s = settings();
    bool offlineBefore = s.OfflineVideoStorage();
    // The pointer comes back on only in the first case. It stays off for the scene named
    // "Interface", and for any scene when offline video storage is set, as the third case shows
    // with "Plain".
    for (Case c : {Case{"Plain", false, true}, Case{"Interface", false, false}, Case{"Plain", true, false}}) {
        SCOPED_TRACE(std::string(c.scene) + (c.offlineVideo ? " with offline videos" : ""));
        s.OfflineVideoStorage(c.offlineVideo);
        // Each case starts with a fresh Navigator, so nothing is carried over from the change
        // before.
        Navigator::resetInstance();
        Navigator& n = navigatorWith("Full");
        n.LoadLevel(c.scene);
        ASSERT_TRUE(t.stepUntil([&] { return scene() == c.scene; }));
        // What the scene's own code does while the screen covers it: a message box opens.
        processor().setCaptureEvents(false);
        ASSERT_TRUE(t.stepUntil([&] { return !n.isLoading(); }));
        // The switch was turned off by hand while the screen covered, so finding it on proves that
        // the uncover did it.
        EXPECT_EQ(processor().captureEvents(), c.onAfter);
        t.step();
    }
    // The settings belong to the whole process, so the old value goes back for the tests that
    // follow.
    s.OfflineVideoStorage(offlineBefore);
}

TEST_F(LoadingWorld, AForcedScreenShowsAtOnceWithItsTextAndGoesWithTheNextChange) {
    Navigator& n = navigatorWith("Full");
    ILoadingScreen* forced = n.ShowLoadingScreenTillNextScene(true, true);
    ASSERT_NE(forced, nullptr);
    auto* s = dynamic_cast<LoadingScreen*>(forced);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->gameObject().name(), "FORCED_LOADING_SCREEN");
    ASSERT_TRUE(s->textMesh);
    // No step has run since the call, so the screen and its text are fully visible without any
    // fade.
    for (Color c : colours(*s)) EXPECT_EQ(c, Color::white());
    // A second call must not add another text under the screen.
    s->ShowLoadingText();
    EXPECT_EQ(s->gameObject().getComponentsInChildren<engine::TextRenderer>().size(), 1u) << "one line";

    // The Ref turns empty when the screen is destroyed, so it can be tested after the change, when
    // `s` must no longer be used.
    engine::Ref<LoadingScreen> kept(s);
    ASSERT_TRUE(n.LoadLevel("Plain"));
    ASSERT_TRUE(t.stepUntil([&] { return !n.isLoading(); }));
    EXPECT_FALSE(kept) << "the next change took the forced screen away";
    EXPECT_EQ(scene(), "Plain");
}

TEST_F(LoadingWorld, TheNavigatorFindsTheScreenByItsContractToo) {
    // Start-up may hand the template over under the contract rather than the class.
    Navigator& n = Navigator::getInstance();
    // The template is stored under the interface type, yet LoadLevel must still find the
    // LoadingScreen on the prefab and run the change to its end.
    n.setLoadingScreenPrefab<ILoadingScreen>(engine::Prefab::load("Full"));
    ASSERT_TRUE(n.LoadLevel("Plain"));
    ASSERT_NE(screen(), nullptr);
    ASSERT_TRUE(t.stepUntil([&] { return !n.isLoading(); }));
    EXPECT_EQ(scene(), "Plain");
}
