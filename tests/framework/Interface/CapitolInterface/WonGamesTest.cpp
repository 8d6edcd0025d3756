// The child's progress on the volume's chapter screen and home screen, read through the
// score keeper.
#include <gtest/gtest.h>

#include "framework/Games/GameProgress.h"
#include "framework/Games/ScoreKeeper.h"
#include "framework/Interface/CapitolInterface/CapitolInterface.h"
#include "framework/Interface/Events/NavigationEventSystem.h"
#include "framework/Interface/InterfacePlayList/ActionList.h"
#include "framework/Interface/Home/MainInterface.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "framework/Interface/Startup/ProductConfig.h"
#include "tests/support/MemorySettings.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Interface;
using namespace OskUtils::Interface::InterfacePlayList;
using OskUtils::Games::GameProgress;
using Scorekeeping::ScoreKeeper;
using engine::LogType;

namespace {
// Reports the intro as played whatever is stored, so the home screen starts from that state in
// these tests.
struct IntroSeen : MemorySettings {
    bool playedIntro() const override { return true; }
};

struct WonGames : ::testing::Test {
    TestWorld t;
    IntroSeen settings;
    WonGames() {
        // The source is static and captures this fixture, so it would point to a dead object after
        // the test; the destructor replaces it for that reason.
        MainInterface::settingsSource = [this] { return &settings; };
        engine::GameObject& go = t.world.createObject("CONFIG");
        t.world.suspendLifecycle();
        go.addComponent<ProductConfig>();
        t.world.resumeLifecycle({&go});
    }
    ~WonGames() override {
        MainInterface::settingsSource = [] { return nullptr; };
    }
    // The chapter screen of chapter `c` (from 1).
    void openChapter(int c) {
        // Chapters count from 1 here and from 0 in the list: chapter 2 is index 1. It must be set
        // before the scene loads.
        ActionList::currentChapterIndex = c - 1;
        t.loadScene("Interface_Capitol");
        t.step();
    }
    // Tests whether the badge object exists, not whether it is active.
    bool badged(const std::string& element) { return t.find(element + "/WonBadge") != nullptr; }
    std::vector<bool> homeStars(int c) {
        std::vector<bool> shown;
        for (int i = 1; i <= 4; ++i) {
            engine::GameObject* star = t.find("cap" + std::to_string(c) + "/Progress/Slot" + std::to_string(i) + "/Won");
            // A missing star counts as not shown, and a star under an inactive parent does too.
            shown.push_back(star && star->activeInHierarchy());
        }
        return shown;
    }
};
}  // namespace

TEST_F(WonGames, AWonGameKeepsItsStarOnTheChapterScreenAfterALaterBadEnd) {
    // Must come before the first record: without a score keeper, results are dropped, as the last
    // test shows.
    GameProgress::start();
    GameProgress::record("cap2game1", 1);
    // A later 0 must not take away the win recorded before it.
    GameProgress::record("cap2game1", 0);
    GameProgress::record("cap2game3", 0);
    openChapter(2);
    // Game n sits on child 2n, so game 1 is child 2 and game 3 is child 6.
    EXPECT_TRUE(badged("Chapters/Cap2/2")) << "game 1";
    EXPECT_FALSE(badged("Chapters/Cap2/6")) << "game 3 was lost";
    EXPECT_FALSE(badged("Chapters/Cap2/1")) << "lessons carry none";
    EXPECT_FALSE(badged("Chapters/Cap1/2")) << "another chapter's game 1";
    EXPECT_EQ(t.console.count(LogType::Error), 0);
}

TEST_F(WonGames, TheHomeScreenFillsAChaptersStarsFromTheLeftForEachWonGame) {
    GameProgress::start();
    // Games 4 and 2 are won and game 1 is lost, which fills slots 1 and 2: the slots count wins
    // and do not stand for particular games.
    GameProgress::record("cap3game4", 1);
    GameProgress::record("cap3game2", 1);
    GameProgress::record("cap3game1", 0);
    // Half a point is enough to count as won, so the limit lies above 0 and no higher than 0.5.
    GameProgress::record("cap1game1", 0.5f);  // a stars game with one star
    t.loadScene("Interface");
    t.step();
    EXPECT_EQ(homeStars(3), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(homeStars(1), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(homeStars(2), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(t.console.count(LogType::Error, "ChapterProgress"), 0);
}

TEST_F(WonGames, WithoutAScoreKeeperNothingIsKeptAndNothingIsShown) {
    // GameProgress::start is left out here, so the win has nowhere to go. That gives a message but
    // no error, and the chapter screen still opens, without a badge.
    GameProgress::record("cap2game1", 1);
    EXPECT_TRUE(t.console.contains("No score keeper: the result of cap2game1 is not kept"));
    openChapter(2);
    EXPECT_FALSE(badged("Chapters/Cap2/2"));
    EXPECT_EQ(t.console.count(LogType::Error), 0);
}
