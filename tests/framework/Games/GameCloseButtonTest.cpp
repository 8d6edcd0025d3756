/*
 * Checks how the close button leaves a chapter game: it moves the chapter's cursor back to an
 * earlier action, starts navigation to the chapter screen and lets the scene load. The fixture
 * builds a chapter, opens the game in it and counts the chapter navigations, so a test can tell
 * one exit from two. Repeated closes, Escape, a load already under way and a missing chapter are
 * covered as well.
 */
#include "framework/Games/GameCloseButton.h"

#include "engine/Platform/ProcessState.h"
#include "tests/framework/Games/GameFixture.h"

using namespace OskUtils::Interface;
using namespace OskUtils::Interface::InterfacePlayList;
using engine::KeyCode;
using engine::LogType;

namespace {
constexpr ActionType M = ActionType::MOVIE, G = ActionType::GAME, N = ActionType::NONE;

// The chapter game cap2game11 with its close button, in a chapter of the given actions.
struct ChapterGameClose : GameTest {
    void openIn(std::vector<ActionType> types, int cursor) {
        std::vector<InterfaceAction> actions;
        for (size_t i = 0; i < types.size(); ++i) actions.emplace_back(types[i], "a" + std::to_string(i));
        ActionList::AddCapitol(std::move(actions));
        // The chapter just added is the last one, so tests that call openIn in a loop play the new
        // chapter and not an earlier one.
        ActionList::currentChapterIndex = int(ActionList::chapters().size()) - 1;
        ActionList::currentChapter()->currentIndex = cursor;
        open("cap2game11");
        // Counting starts after the scene is open, so navigation on the way there is not counted.
        chapterStarts = 0;
        Events::NavigationEventSystem::getInstance().addNavigationStartListener([this](const Events::NavigationEventParamsPtr& p) {
            if (p->targetType == Events::NavigationTargetType::CAPITOL) ++chapterStarts;
        });
    }
    int cursor() const { return ActionList::currentChapter()->currentIndex; }
    engine::Vector2 closeAt() { return screenOf(t.find("Close")->transform().position()); }
    int chapterStarts = 0;
};
}  // namespace

TEST_F(ChapterGameClose, GoesBackToTheChapterScreenOnTheLastRealActionBeforeTheGame) {
    struct Case {
        std::vector<ActionType> actions;
        // The search starts one below the cursor and passes over NONE: from 3 in {M, N, N, G} it
        // goes by 2 and 1 to 0. With nothing real before the game it ends at 0. A cursor of 4,
        // past the end of {M, M, G, N}, skips 3 and stops at 2, which is the game itself.
        int cursor, after;
    } cases[] = {{{M, G}, 1, 0},
                 {{M, N, N, G}, 3, 0},
                 {{N, M, N, G}, 3, 1},
                 {{N, N, G}, 2, 0},
                 {{G}, 0, 0},
                 {{M, M, G, N}, 4, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.cursor << " of " << c.actions.size());
        openIn(c.actions, c.cursor);
        tapOn("Close");
        EXPECT_EQ(cursor(), c.after);
        EXPECT_EQ(chapterStarts, 1);
        ASSERT_TRUE(settle());
        EXPECT_EQ(scene(), "Interface_Capitol");
    }
}

TEST_F(ChapterGameClose, EscapeLeavesToo) {
    openIn({M, G}, 1);
    t.pressKey(KeyCode::Escape);
    EXPECT_EQ(chapterStarts, 1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(scene(), "Interface_Capitol");
}

TEST_F(ChapterGameClose, TwoClosesLeaveOnce) {
    openIn({M, M, M, G}, 3);
    tapOn("Close");
    tapOn("Close");
    t.pressKey(KeyCode::Escape);
    // A second step back would have left the cursor at 1, which is why three movies stand before
    // the game.
    EXPECT_EQ(cursor(), 2) << "stepped back once";
    EXPECT_EQ(chapterStarts, 1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(t.console.count(LogType::Warning, "already loading"), 0);
}

TEST_F(ChapterGameClose, CloseAndEscapeInOneFrameLeaveOnce) {
    for (bool loadingScreen : {true, false}) {
        SCOPED_TRACE(loadingScreen ? "behind a loading screen" : "loading at the end of the frame");
        if (!loadingScreen) engine::ProcessState::reset();  // a fresh navigator: no loading screen
        openIn({M, M, M, G}, 3);
        t.mouseDown(closeAt());
        t.step();
        // The release that completes the click and the Escape press are both queued before the
        // same step, so the button sees two reasons to leave in one frame.
        t.mouseUp(closeAt());
        t.keyDown(KeyCode::Escape);
        t.step();
        t.keyUp(KeyCode::Escape);
        EXPECT_EQ(cursor(), 2);
        EXPECT_EQ(chapterStarts, 1);
        ASSERT_TRUE(settle());
        EXPECT_EQ(scene(), "Interface_Capitol");
    }
}

TEST_F(ChapterGameClose, ADirectExitWhileAnotherSceneLoadsIsIgnored) {
    openIn({M, G}, 1);
    navigator().LoadLevel("Interface");
    // Calling doExit directly goes round the input handling, so the check for a running load has
    // to be made in the exit itself. The cursor must stay at 1, as no exit took place.
    t.world.findObjectOfType<GameCloseButton>()->doExit();
    EXPECT_EQ(chapterStarts, 0);
    EXPECT_EQ(cursor(), 1);
    EXPECT_TRUE(t.world.findObjectOfType<GameCloseButton>()->canExit) << "still able to leave once the load is over";
}

TEST_F(ChapterGameClose, WithoutAChapterGoesHome) {
    open("cap2game11");
    tapOn("Close");
    // With no chapter there is no cursor to move, so the button warns and goes to the "Interface"
    // scene.
    EXPECT_EQ(t.console.count(LogType::Warning, "without a chapter selected"), 1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(scene(), "Interface");
}
