/*
 * Drives the Navigator through scene changes, with FakeLoadingScreen or without a screen, and
 * checks the active scene, the state of the screen and the events that arrive. With a screen, a
 * change spans many frames: LoadLevel() starts it, the screen covers, the scene is swapped behind
 * it, the screen uncovers, and only then does isLoading() turn false. The tests step the world
 * until a condition holds and look at the stages in between. Listeners belong to the event system
 * of the current scene and are lost when it is replaced.
 */
#include "framework/Interface/Navigation/Navigator.h"

#include <gtest/gtest.h>

#include "engine/Scene/ComponentRegistry.h"
#include "framework/Common/Exceptions.h"
#include "framework/Common/Platform/CrashReportMetadata.h"
#include "framework/Data/Connectivity/ConnectivityChecker.h"
#include "framework/Interface/Events/NavigationEventSystem.h"
#include "tests/framework/Interface/Navigation/FakeLoadingScreen.h"
#include "tests/support/TestWorld.h"

// Needed so that prefabs can name this component, which exists only in the tests.
REGISTER_COMPONENT(FakeLoadingScreen);

using namespace OskUtils::Interface::Navigation;
using namespace OskUtils::Interface::Events;
using OskUtils::Data::Connectivity::ConnectivityChecker;
using OskUtils::Data::Connectivity::ConnectivityStatus;
using engine::LogType;

namespace {
struct NavigatorWorld : ::testing::Test {
    TestWorld t{OSK_TEST_DIR "/framework/Interface/Navigation/content"};
    // Holds the event pointers themselves, so a test can check that the very object it dispatched
    // came back.
    std::vector<NavigationEventParamsPtr> completions;

    NavigatorWorld() {}
    // Sets the template on the current navigator only, so it has to be called again after
    // resetInstance().
    Navigator& withLoadingScreen() {
        Navigator& n = Navigator::getInstance();
        n.setLoadingScreenPrefab<FakeLoadingScreen>(engine::Prefab::load("FakeLoadingScreen"));
        return n;
    }
    // Registers with the event system of the moment; after a scene change it must be called again
    // to hear anything.
    void listenForCompletion() {
        NavigationEventSystem::getInstance().addNavigationCompleteListener(
            [this](const NavigationEventParamsPtr& p) { completions.push_back(p); });
    }
    std::string scene() const { return t.world.activeScene().name(); }
    // Null when no screen exists, which is the normal state between changes.
    FakeLoadingScreen* screen() const { return t.world.findObjectOfType<FakeLoadingScreen>(); }
};
}  // namespace

TEST_F(NavigatorWorld, ASecondRequestDuringAChangeIsRefusedAndTheFirstOneWins) {
    Navigator& n = withLoadingScreen();
    EXPECT_TRUE(n.LoadLevel("A"));
    EXPECT_FALSE(n.LoadLevel("B"));
    EXPECT_EQ(t.console.count(LogType::Warning, "Could not load level B, because level: A is already loading."), 1);
    // Loading ends only once the screen has uncovered, so this wait spans both fades as well as
    // the scene swap.
    ASSERT_TRUE(t.stepUntil([&] { return !n.isLoading(); }));
    EXPECT_EQ(scene(), "A");
    EXPECT_EQ(screen(), nullptr) << "the screen destroys itself after uncovering";
    EXPECT_EQ(OskUtils::Common::Platform::CrashReportMetadata::Get("LOADED_SCENE"), "A");
}

TEST_F(NavigatorWorld, TheScreenCoversBeforeTheOldSceneGoes) {
    Navigator& n = withLoadingScreen();
    // Puts an old scene in place without the navigator, so there is something for the screen to
    // cover.
    t.loadScene("B");
    n.LoadLevel("A");
    // Half of the 0.25 second fade, so the covering is still under way.
    t.stepSeconds(FakeLoadingScreen::fade * 0.5);
    EXPECT_EQ(scene(), "B");
    EXPECT_FALSE(screen()->covered);
    ASSERT_TRUE(t.stepUntil([&] { return scene() == "A"; }));
    EXPECT_TRUE(screen()->covered) << "the new scene arrives behind the covered screen";
}

TEST_F(NavigatorWorld, AMainStartEventIsKeptAndCarriedByTheNextCompletion) {
    Navigator& n = withLoadingScreen();
    auto main = makeNavigationEvent(EventType::START, NavigationTargetType::MAIN);
    // A START event for MAIN begins no load; the navigator only remembers it as currentNavParam.
    NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(main);
    EXPECT_FALSE(n.isLoading());
    EXPECT_EQ(n.currentNavParam, main);
    listenForCompletion();
    n.LoadLevel("A");
    t.stepUntil([&] { return !n.isLoading(); });
    ASSERT_EQ(completions.size(), 0u) << "the listener went with the old scene";
    Navigator::getInstance().LoadLevel("B");
    ASSERT_TRUE(t.stepUntil([&] { return scene() == "B"; }));
    // The new scene subscribes while the screen still covers it, on its own event system
    // (the old scene's went with it), and nothing else asks for the navigator meanwhile.
    listenForCompletion();
    t.stepUntil([&] { return !n.isLoading(); });
    ASSERT_EQ(completions.size(), 1u);
    // This is the same object, not a copy: it was kept through the change to A, delivered with the
    // change to B, and switched in place from START to COMPLETE.
    EXPECT_EQ(completions[0], main);
    EXPECT_EQ(main->type, EventType::COMPLETE);
}

TEST_F(NavigatorWorld, StartEventsNameTheirTargetScene) {
    struct Case {
        NavigationTargetType target;
        std::string name;
        std::string expectedLoading;
    };
    // Of these targets only GAME loads the scene named in the event. GAME_DIFICULTY carries a name
    // too, but opens the fixed DifficultySelector.
    for (const Case& c : {Case{NavigationTargetType::CAPITOL, "", "Interface_Capitol"},
                          Case{NavigationTargetType::GAME, "cap1game2", "cap1game2"},
                          Case{NavigationTargetType::GAME_DIFICULTY, "cap1game2", "DifficultySelector"},
                          Case{NavigationTargetType::MOVIE, "", "VideoPlayer"}}) {
        // The previous round left its change unfinished, and a navigator that is loading refuses
        // further requests, so each round takes a new one.
        Navigator::resetInstance();
        Navigator& n = withLoadingScreen();
        NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(makeNavigationEvent(EventType::START, c.target, c.name));
        // The name is known as soon as the event is dispatched. No frame is stepped, so the round
        // ends before the change does.
        EXPECT_EQ(n.sceneToLoad(), c.expectedLoading);
        // The screen survives scene changes and would still be found in the next round. It must go
        // immediately, because no frame runs in between to carry out a deferred destroy.
        t.world.destroyImmediate(screen()->gameObject());
    }
}

TEST_F(NavigatorWorld, ACompleteEventAsStartChangesNothing) {
    Navigator& n = withLoadingScreen();
    // The event type decides here, not the target: CAPITOL with START would begin a load.
    NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(
        makeNavigationEvent(EventType::COMPLETE, NavigationTargetType::CAPITOL));
    EXPECT_FALSE(n.isLoading());
    EXPECT_EQ(n.currentNavParam, nullptr);
}

TEST_F(NavigatorWorld, WithoutATemplateTheLoadIsImmediateWithAWarningAndNoCompletion) {
    Navigator& n = Navigator::getInstance();
    listenForCompletion();
    EXPECT_TRUE(n.LoadLevel("A"));
    // Checked without stepping a frame: the scene is already active when LoadLevel() returns.
    EXPECT_EQ(scene(), "A");
    EXPECT_EQ(t.console.count(LogType::Warning, "Loading screen prefab not found, doing load wihtout!"), 1);
    EXPECT_FALSE(n.isLoading());
    EXPECT_TRUE(completions.empty());
}

TEST_F(NavigatorWorld, ATemplateWithoutALoadingScreenFallsBackToAnImmediateLoad) {
    Navigator& n = Navigator::getInstance();
    // Here a template is set but yields no loading screen, which gives a different warning from
    // having no template at all.
    n.setLoadingScreenPrefab<FakeLoadingScreen>(engine::Prefab::load("NoScreen"));
    EXPECT_TRUE(n.LoadLevel("A"));
    EXPECT_EQ(scene(), "A");
    EXPECT_EQ(t.console.count(LogType::Warning, "Could not create loading screen!"), 1);
}

TEST_F(NavigatorWorld, TheHomeScreenWaitsForTheConnectivityCheckOtherScenesDoNot) {
    Navigator& n = withLoadingScreen();
    ConnectivityChecker::setStatus(ConnectivityStatus::CHECKING);
    n.LoadLevel("A");
    EXPECT_TRUE(t.stepUntil([&] { return scene() == "A"; }, 120)) << "A does not wait";
    t.stepUntil([&] { return !n.isLoading(); });
    n.LoadLevel("Interface");
    // Two seconds are far more than the 0.25 second fade, so only the running check can still be
    // holding the change back.
    t.stepSeconds(2);
    EXPECT_EQ(scene(), "A");
    EXPECT_TRUE(screen()->covered) << "covered while the check runs";
    ConnectivityChecker::setStatus(ConnectivityStatus::CONNECTED);
    EXPECT_TRUE(t.stepUntil([&] { return !n.isLoading(); }, 120));
    EXPECT_EQ(scene(), "Interface");
}

TEST_F(NavigatorWorld, TheForcedScreenStaysUntilTheNextChange) {
    Navigator& n = withLoadingScreen();
    ILoadingScreen* forced = n.ShowLoadingScreenTillNextScene(true, true);
    ASSERT_NE(forced, nullptr);
    auto* fake = dynamic_cast<FakeLoadingScreen*>(forced);
    EXPECT_TRUE(fake->textShown);
    EXPECT_TRUE(fake->forced);
    EXPECT_EQ(fake->gameObject().name(), "FORCED_LOADING_SCREEN");
    // The second request gets null and not the screen that is already showing, so callers have to
    // check the result.
    EXPECT_EQ(n.ShowLoadingScreenTillNextScene(false, false), nullptr) << "one at a time";
    // The reference turns false once the object is destroyed, whereas the raw pointer fake must
    // not be used after that.
    engine::Ref<engine::GameObject> forcedObject(fake->gameObject());
    n.LoadLevel("A");
    t.step();
    EXPECT_FALSE(forcedObject);
}

TEST_F(NavigatorWorld, LoadingDelayedWithoutATemplateIsAMisuse) {
    // Unlike LoadLevel(), which falls back to an immediate load without a template, this call
    // throws.
    EXPECT_THROW(Navigator::getInstance().LoadScemeDelayed("A"), OskUtils::Common::InvalidOperationException);
}
