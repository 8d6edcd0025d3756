/*
 * Checks where the video scene leads when a film ends, is skipped, restarted or left, and that the
 * video downloader refuses to start. The fixture loads the video scene, adds a navigator and
 * records the navigation start events. With the action list flag set in the record, the navigator
 * works from the chapter and its cursor; without it, the scene names in the record decide. A test
 * therefore sets the chapter first, then the record, then calls the navigator.
 */
#include <gtest/gtest.h>

#include "framework/Interface/Events/NavigationEventSystem.h"
#include "framework/Interface/InterfacePlayList/ActionList.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "framework/Interface/Video/VideoDownloader.h"
#include "framework/Interface/Video/VideoPlayerNavigator.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Interface;
using namespace OskUtils::Interface::InterfacePlayList;
using namespace OskUtils::Interface::Video;

namespace {
struct VideoNavigation : ::testing::Test {
    TestWorld t{OSK_TEST_DIR "/framework/Interface/Navigation/content"};
    DefaultVideoPlayerNavigator* nav = nullptr;
    std::vector<Events::NavigationEventParamsPtr> starts;

    VideoNavigation() {
        t.loadScene("VideoPlayer");
        makeNavigator();
        Events::NavigationEventSystem::getInstance().addNavigationStartListener(
            [this](const Events::NavigationEventParamsPtr& p) { starts.push_back(p); });
    }
    // The navigator goes with its scene when it leaves it.
    void makeNavigator() { nav = &t.world.createObject("Player").addComponent<DefaultVideoPlayerNavigator>(); }
    // Selects the chapter at index 0, so the one just added is used only if the list was empty
    // before. The test that loops over two cases clears the chapters each time for this reason.
    void chapter(std::vector<InterfaceAction> actions, int cursor) {
        ActionList::AddCapitol(std::move(actions));
        ActionList::currentChapterIndex = 0;
        ActionList::currentChapter()->currentIndex = cursor;
    }
    void record(bool actionList, std::string prev = "") {
        MovieConfig::Create("c1part1.mp4", "A", std::move(prev), true, true, true, false, actionList, MovieConfig::MovieType::NORMAL, false);
        // Takes the record out of the slot at once and gives it to the navigator directly, as no
        // player does it here.
        nav->config = MovieConfig::Consume();
    }
    std::string scene() const { return t.world.activeScene().name(); }
};
}  // namespace

TEST_F(VideoNavigation, AnOutroWaitsForTheChildUnlessTheGameLetsTheSequenceRunOn) {
    for (auto sub : {ActionSubType::NONE, ActionSubType::NONE_BLOCKING_OUTRO}) {
        ActionList::clearChapters();
        chapter({{ActionType::GAME, "A", sub}, {ActionType::GAME, "B"}}, 0);
        record(true);
        nav->videoDone();
        // The plain game keeps the cursor at 0 after its film, while NONE_BLOCKING_OUTRO lets it
        // move on to 1.
        EXPECT_EQ(ActionList::currentChapter()->currentIndex, sub == ActionSubType::NONE ? 0 : 1);
    }
}

TEST_F(VideoNavigation, AFilmOfTheSequenceGoesOnToTheNextAction) {
    chapter({{ActionType::MOVIE, "c1part1", ActionSubType::PART}, {ActionType::GAME, "A"}}, 0);
    record(true);
    nav->videoDone();
    EXPECT_EQ(scene(), "A");
}

TEST_F(VideoNavigation, RestartWithoutAPreviousSceneRunsThePreviousActionAgain) {
    // The cursor stands on the film at index 1 and the record has no previous scene, so a restart
    // has to step back to index 0 and open A.
    chapter({{ActionType::GAME, "A"}, {ActionType::MOVIE, "c1o1g"}}, 1);
    record(true);
    nav->doRestart();
    EXPECT_EQ(ActionList::currentChapter()->currentIndex, 0);
    EXPECT_EQ(scene(), "A");
}

TEST_F(VideoNavigation, BackWithTheSequenceReturnsToTheChapterScreenThroughAnEvent) {
    chapter({{ActionType::GAME, "A"}}, 0);
    record(true);
    nav->goBack();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]->targetType, Events::NavigationTargetType::CAPITOL);
    EXPECT_EQ(starts[0]->navigationTarget, "");
}

TEST_F(VideoNavigation, WithoutTheSequenceTheRecordNamesTheScenes) {
    record(false, "B");
    nav->goBack();
    EXPECT_EQ(scene(), "B");
    makeNavigator();
    // The previous scene is left empty here, which does not matter to a skip: it opens the target,
    // A.
    record(false);
    nav->doSkip();
    EXPECT_EQ(scene(), "A");
}

TEST(VideoDownloader, RefusesToStart) {
    TestWorld t;
    t.world.createObject("D").addComponent<VideoDownloader>();
    t.step();
    EXPECT_EQ(t.console.count(engine::LogType::Exception, "Video download has been deprecated!"), 1);
    EXPECT_EQ(VideoDownloader::VideoState(), VideoDownloader::State::CEHCK_NOT_RUN);
}
