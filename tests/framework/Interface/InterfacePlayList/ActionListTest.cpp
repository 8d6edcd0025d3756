/*
 * Checks how a list of actions becomes navigation: target names are parsed into lesson or game
 * elements, elements are mapped back to actions, and ProccessAction opens a scene or a film. The
 * naming tests need no world. The Chapter tests run the list in one and judge it by the active
 * scene, the recorded navigation starts and the MovieConfig record left for the player.
 */
#include "framework/Interface/InterfacePlayList/ActionList.h"

#include <gtest/gtest.h>

#include "framework/Interface/Events/NavigationEventSystem.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "framework/Interface/Video/MovieConfig.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Interface::InterfacePlayList;
using namespace OskUtils::Interface;
using Video::MovieConfig;

namespace {
struct Chapter : ::testing::Test {
    TestWorld t{OSK_TEST_DIR "/framework/Interface/Navigation/content"};
    std::vector<Events::NavigationEventParamsPtr> starts;
    Chapter() {
        // The listener writes into this fixture, so it must not be called once the test is over.
        Events::NavigationEventSystem::getInstance().addNavigationStartListener(
            [this](const Events::NavigationEventParamsPtr& p) { starts.push_back(p); });
    }
    std::string scene() const { return t.world.activeScene().name(); }
};
}  // namespace

TEST(InterfaceActionNames, ElementIdsComeFromTheLongestNumericTail) {
    // The whole run of digits at the end counts, so "c1part12" gives 12 and not 2, and a minus
    // sign belongs to it. A name that ends in a letter gives -1.
    struct Case {
        const char* target;
        int id;
    } cases[] = {{"cap1game2", 2}, {"c1part12", 12}, {"intro", -1}, {"c3i4", 4}, {"x-5", -5}, {"c2o10g", -1}};
    for (auto& c : cases) EXPECT_EQ(InterfaceActionNameParser::elementId(c.target), c.id) << c.target;
}

TEST(InterfaceActionNames, ActionsBecomeLessonOrGameElementsOrNone) {
    // For a film the subtype decides: PART makes it a lesson, without it the film belongs to a
    // game. NON_VISUAL and NONE actions have no element, so callers must expect null.
    InterfaceAction lesson(ActionType::MOVIE, "c1part1", ActionSubType::PART);
    InterfaceAction intro(ActionType::MOVIE, "c1i1");
    InterfaceAction hidden(ActionType::GAME, "cap1game3", ActionSubType::NON_VISUAL);
    InterfaceAction none(ActionType::NONE, "cap1game4");
    EXPECT_EQ(lesson.parseName()->getElementType(), CapElementType::LESSON);
    EXPECT_EQ(intro.parseName()->getElementType(), CapElementType::GAME);
    EXPECT_EQ(hidden.parseName(), nullptr);
    EXPECT_EQ(none.parseName(), nullptr);
    EXPECT_EQ(InterfaceAction(ActionType::GAME, "cap1game2").ToString(), "cap1game2 - GAME - NONE");
}

TEST(InterfaceActionNames, AnElementMapsToTheFirstMatchingAction) {
    ActionList list({{ActionType::MOVIE, "c1i1"}, {ActionType::GAME, "cap1game1"}, {ActionType::MOVIE, "c1part1", ActionSubType::PART}});
    // Both c1i1 and cap1game1 parse to game 1. The earlier entry wins, so the order of the list
    // puts the intro film before its game.
    EXPECT_EQ(list.getActionFromElement(VirtualElement(CapElementType::GAME, 1)).target, "c1i1");
    list.setCurrentActionFromElement(VirtualElement(CapElementType::LESSON, 1));
    EXPECT_EQ(list.currentIndex, 2);
    // An element without an action throws, while an index outside the list gives null.
    EXPECT_THROW(list.getActionFromElement(VirtualElement(CapElementType::LESSON, 9)), std::runtime_error);
    EXPECT_EQ(list.getActionAt(3), nullptr);
    EXPECT_EQ(list.getActionAt(-1), nullptr);
}

TEST_F(Chapter, PastTheLastActionTheListParksOnTheLastRealOneAndGoesHome) {
    ActionList list({{ActionType::GAME, "A"}, {ActionType::GAME, "B"}, {ActionType::NONE, "x"}});
    list.currentIndex = 2;
    // True steps forward before acting: the cursor leaves index 2, runs past the end, and falls
    // back over the NONE entry to index 1.
    list.ProccessAction(true);
    EXPECT_EQ(list.currentIndex, 1);
    EXPECT_EQ(scene(), "Interface");
}

TEST_F(Chapter, ANoneActionUnderTheCursorDoesNothing) {
    ActionList list({{ActionType::NONE, "x"}, {ActionType::GAME, "A"}});
    // False acts on the entry under the cursor, here the NONE at index 0.
    list.ProccessAction(false);
    EXPECT_TRUE(starts.empty());
    EXPECT_EQ(scene(), "Untitled");
}

TEST_F(Chapter, GamesGoToTheirSceneOrFirstToTheDifficultySelector) {
    ActionList list({{ActionType::GAME, "A"}, {ActionType::GAME, "cap2game1", ActionSubType::GAME_DIFICULTY}});
    list.ProccessAction(false);
    EXPECT_EQ(scene(), "A");
    list.ProccessAction(true);
    EXPECT_EQ(scene(), "DifficultySelector");
    ASSERT_FALSE(starts.empty());
}

TEST_F(Chapter, AFilmLeavesItsRecordAndOpensTheVideoSceneUnlessItIsAlreadyOpen) {
    ActionList list({{ActionType::MOVIE, "c1part1", ActionSubType::PART}, {ActionType::MOVIE, "c1i1"}});
    list.ProccessAction(false);
    EXPECT_EQ(scene(), "VideoPlayer");
    // The first film's record is taken here, so the Consume below can only concern c1i1.
    auto first = MovieConfig::Consume();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->targetMovie, "c1part1.mp4");
    EXPECT_TRUE(first->showControlUI);
    EXPECT_TRUE(first->useActionListForNavigation);
    EXPECT_TRUE(first->useLoadingScreen);
    Events::NavigationEventSystem::getInstance().addNavigationStartListener(
        [this](const Events::NavigationEventParamsPtr& p) { starts.push_back(p); });
    // Only a change in the count matters, so it does no harm if one start is recorded by two
    // listeners.
    size_t before = starts.size();
    list.ProccessAction(true);
    EXPECT_EQ(starts.size(), before) << "no navigation while the video scene shows";
    auto second = MovieConfig::Consume();
    ASSERT_TRUE(second);
    // The intro film differs from the lesson film in the missing PART, and that hides the
    // controls.
    EXPECT_FALSE(second->showControlUI);
}
