/*
 * Drives the chapter screen with taps and keys and checks that the cursor of the static
 * ActionList, the marked element and the started scene agree. The fixture fills two chapters and
 * selects the second; open sets the cursor, loads the scene and runs one frame, because the screen
 * picks its marked element while starting up. Tests then tap and read back the marker, the cursor
 * and the pending MovieConfig. The later tests cover how elements get their type and number, and
 * the difficulty screen, which moves the same cursor on.
 */
#include "framework/Interface/CapitolInterface/CapitolInterface.h"

#include <gtest/gtest.h>

#include "engine/Physics/BoxCollider2D.h"
#include "engine/Physics/CircleCollider2D.h"
#include "framework/Interface/CapitolInterface/CapButtonResolver.h"
#include "framework/Interface/DifficultySelector/DificultyLevel.h"
#include "framework/Interface/Events/NavigationEventSystem.h"
#include "framework/Interface/InterfacePlayList/ActionList.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "framework/Interface/Video/MovieConfig.h"
#include "tests/framework/Interface/Navigation/FakeLoadingScreen.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Interface;
using namespace OskUtils::Interface::CapitolInterface;
using namespace OskUtils::Interface::InterfacePlayList;
using engine::LogType;
using Video::MovieConfig;
using Screen = OskUtils::Interface::CapitolInterface::CapitolInterface;

namespace {

// Turns a world position into pixels at 100 pixels a unit around the centre of a 1920 by 1080
// view: world (1, -2) becomes (1060, 340). It holds for x and y as long as the camera looks at the
// origin at that scale.
engine::Vector2 screenOf(engine::Vector3 world) { return {960 + 100 * world.x, 540 + 100 * world.y}; }

// Chapter 2 as the screen sees it: children 1…6 are lesson 1, game 1, lesson 2, game 2,
// lesson 3, game 3; game 3 has no action.
std::vector<InterfaceAction> chapterTwo() {
    // The cursor counts these actions, not the children, and the two drift apart: the intro film
    // shares child 2 with its game and the hidden film has no child, so action 5 belongs to child
    // 4. Many expected numbers below depend on this order.
    return {{ActionType::MOVIE, "c2part1", ActionSubType::PART},      // 0 → child 1
            {ActionType::MOVIE, "c2i1", ActionSubType::GAME_INTRO},   // 1 → child 2
            {ActionType::GAME, "cap2game1"},                          // 2 → child 2
            {ActionType::MOVIE, "c2part2", ActionSubType::PART},      // 3 → child 3
            {ActionType::MOVIE, "c2x", ActionSubType::NON_VISUAL},    // 4 → none
            {ActionType::GAME, "cap2game2", ActionSubType::GAME_DIFICULTY},  // 5 → child 4
            {ActionType::MOVIE, "c2part3", ActionSubType::PART}};     // 6 → child 5
}

struct ChapterScreen : ::testing::Test {
    TestWorld t{OSK_TEST_DIR "/framework/Interface/CapitolInterface/content"};

    ChapterScreen() {
        // A first chapter is needed so that chapter 2 sits at index 1, and so that showing the
        // wrong chapter can be noticed.
        ActionList::AddCapitol({{ActionType::MOVIE, "c1part1", ActionSubType::PART}, {ActionType::GAME, "cap1game1"}});
        ActionList::AddCapitol(chapterTwo());
        ActionList::currentChapterIndex = 1;
    }
    ActionList& list() { return ActionList::chapters()[1]; }
    // Loads the screen; `before` may change the controller before its first frame.
    Screen& open(int cursor, const std::function<void(Screen&)>& before = {}) {
        // Has to be set before the first frame, when the screen turns the cursor into a marked
        // element.
        list().currentIndex = cursor;
        t.loadScene("Interface_Capitol");
        Screen* s = t.world.findObjectOfType<Screen>();
        // Runs between loading and the first frame, so a changed setting such as skipNoneVisual
        // already counts when the screen starts.
        if (before) before(*s);
        t.step();
        return *s;
    }
    std::string scene() const { return t.world.activeScene().name(); }
    engine::GameObject* element(const std::string& n) { return t.find("Chapters/Cap2/" + n); }
    void tapOn(const std::string& path) { t.tap(screenOf(t.find(path)->transform().position())); }
    // Gives "none" where no element is marked, so tests can compare names without checking for
    // null.
    std::string marked(Screen& s) { return s.ActiveELement() ? s.ActiveELement()->gameObject().name() : "none"; }
};

}  // namespace

TEST_F(ChapterScreen, ShowsTheSelectedChaptersElementsInChildOrder) {
    Screen& s = open(0);
    EXPECT_TRUE(t.find("Chapters/Cap2")->activeSelf());
    EXPECT_FALSE(t.find("Chapters/Cap1")->activeSelf());
    auto all = s.currentCapitolElements();
    ASSERT_EQ(all.size(), 6u);
    for (size_t i = 0; i < all.size(); ++i) {
        // The index starts at 0 and the names at 1, so odd indices are games: i = 3 is child "4",
        // a game, with number 3 / 2 + 1 = 2.
        bool game = i % 2 == 1;
        EXPECT_EQ(all[i]->gameObject().name(), std::to_string(i + 1));
        EXPECT_EQ(all[i]->type, game ? CapElementType::GAME : CapElementType::LESSON) << i;
        EXPECT_EQ(all[i]->ElementID, int(i / 2 + 1)) << i;
        // The collider's shape follows the type: a circle for games, a box for lessons, and not
        // both.
        EXPECT_EQ(all[i]->getComponent<engine::CircleCollider2D>() != nullptr, game) << i;
        EXPECT_EQ(all[i]->getComponent<engine::BoxCollider2D>() != nullptr, !game) << i;
    }
    EXPECT_EQ(s.lessonElements.size(), 3u);
    EXPECT_EQ(s.gameElements.size(), 3u);
    EXPECT_EQ(t.find("Chapters/Cap2")->getComponent<CapButtonResolver>(), nullptr) << "the resolver removes itself";
}

TEST_F(ChapterScreen, TheMarkerSitsOnTheElementOfTheCurrentAction) {
    struct Case {
        // Cursors 1 and 2 share child 2. Cursor 7 is one past the last action and falls back to
        // that action's element, child 5. Cursor 4, the hidden film, has its own test below.
        int cursor;
        const char* element;
    } cases[] = {{0, "1"}, {1, "2"}, {2, "2"}, {3, "3"}, {5, "4"}, {6, "5"}, {7, "5"}};
    for (auto& c : cases) {
        Screen& s = open(c.cursor);
        // Stops the test on a mismatch, because the next line dereferences the marked element.
        ASSERT_EQ(marked(s), c.element) << "cursor " << c.cursor;
        bool game = s.ActiveELement()->type == CapElementType::GAME;
        engine::Vector3 at = element(c.element)->transform().position();
        engine::Vector3 marker = t.find("Marker")->transform().position();
        EXPECT_FLOAT_EQ(marker.x, at.x);
        EXPECT_FLOAT_EQ(marker.y, at.y);
        EXPECT_EQ(t.find("Marker/Game")->activeSelf(), game) << c.cursor;
        EXPECT_EQ(t.find("Marker/Lesson")->activeSelf(), !game) << c.cursor;
    }
}

TEST_F(ChapterScreen, AHiddenActionMarksTheNextVisibleOneOrNothing) {
    // Action 4 is the hidden film; skipping it leads to action 5, which is game 2 on child 4.
    Screen& skipping = open(4);
    EXPECT_EQ(marked(skipping), "4");
    EXPECT_EQ(list().currentIndex, 5) << "the cursor moves onto the action that is marked";

    // Switched off before the first frame, because the skip happens while the screen starts; the
    // cursor then stays on the hidden film.
    Screen& plain = open(4, [](Screen& s) { s.skipNoneVisual = false; });
    EXPECT_EQ(marked(plain), "none");
    EXPECT_EQ(list().currentIndex, 4);
    EXPECT_FALSE(plain.indicator->gameObject().activeSelf()) << "no marker where nothing is marked";
    // A tap can still mark an element after a start without one, and it brings the marker back.
    tapOn("Chapters/Cap2/5");
    EXPECT_EQ(marked(plain), "5");
    EXPECT_TRUE(plain.indicator->gameObject().activeSelf());
}

TEST_F(ChapterScreen, AHiddenActionFollowedOnlyByTheLastVisibleOneMarksIt) {
    // Skipping from cursor 1 must stop at index 2, the end of the list. The film c2part2 is lesson
    // 2, which sits on child 3.
    list().actions = {{ActionType::MOVIE, "c2part1", ActionSubType::PART},
                      {ActionType::MOVIE, "c2x", ActionSubType::NON_VISUAL},
                      {ActionType::MOVIE, "c2part2", ActionSubType::PART}};
    Screen& s = open(1);
    EXPECT_EQ(marked(s), "3");
    EXPECT_EQ(list().currentIndex, 2) << "the cursor stands on the marked action, not one past it";
}

TEST_F(ChapterScreen, HiddenActionsAtTheEndMarkNothing) {
    // Nothing visible follows the hidden film. The screen does not turn back to lesson 1 here,
    // unlike with a cursor past the end of the list, and the cursor is left where it was.
    list().actions = {{ActionType::MOVIE, "c2part1", ActionSubType::PART}, {ActionType::MOVIE, "c2x", ActionSubType::NON_VISUAL}};
    Screen& s = open(1);
    EXPECT_EQ(marked(s), "none");
    EXPECT_EQ(list().currentIndex, 1);
}

TEST_F(ChapterScreen, PlayRunsTheMarkedLessonFilm) {
    open(3);
    // No loading screen prefab is set here, so the scene change is complete by the time the tap
    // returns and scene() can be read without waiting.
    tapOn("Play");
    auto config = MovieConfig::Consume();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->targetMovie, "c2part2.mp4");
    EXPECT_TRUE(config->showControlUI);
    EXPECT_TRUE(config->useActionListForNavigation);
    EXPECT_EQ(scene(), "VideoPlayer");
    EXPECT_EQ(list().currentIndex, 3);
}

TEST_F(ChapterScreen, PlayOnAGameElementStartsItsFirstActionTheIntroFilm) {
    // The cursor starts on the game itself, action 2. Play looks for the first action with the
    // marked element's type and number, so the cursor steps back to the intro film at 1.
    Screen& s = open(2);
    ASSERT_EQ(marked(s), "2");
    tapOn("Play");
    EXPECT_EQ(list().currentIndex, 1) << "the intro film and the game share one element; the first one wins";
    auto config = MovieConfig::Consume();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->targetMovie, "c2i1.mp4");
    // The intro film runs without the control UI, while the lesson film in the test above has it.
    EXPECT_FALSE(config->showControlUI);
}

TEST_F(ChapterScreen, AClickMarksAnElementAndASecondOneSoonAfterRunsIt) {
    Screen& s = open(0);
    tapOn("Chapters/Cap2/4");
    EXPECT_EQ(marked(s), "4");
    EXPECT_TRUE(t.find("Marker/Game")->activeSelf());
    EXPECT_EQ(scene(), "Interface_Capitol") << "a single click only marks";
    // Comes soon enough after the first tap to count as a double click. Child 4 is game 2, whose
    // action 5 asks for a difficulty, so the selector opens in place of the game.
    tapOn("Chapters/Cap2/4");
    EXPECT_EQ(list().currentIndex, 5);
    EXPECT_EQ(scene(), "DifficultySelector");
}

TEST_F(ChapterScreen, ClicksFarApartOnlyMark) {
    Screen& s = open(0);
    tapOn("Chapters/Cap2/3");
    // A second is longer than the double-click window, so the next tap counts as a first one
    // again.
    t.stepSeconds(1);
    tapOn("Chapters/Cap2/3");
    EXPECT_EQ(marked(s), "3");
    EXPECT_EQ(scene(), "Interface_Capitol");
    // Marking alone does not move the cursor; that happens when an element is run.
    EXPECT_EQ(list().currentIndex, 0);
}

TEST_F(ChapterScreen, AnElementWithoutAnActionIsReportedAndTheScreenStays) {
    open(0);
    // Child 6 is game 3, which has no action. The first tap just marks it and the second tries to
    // run it, hence a single error.
    tapOn("Chapters/Cap2/6");
    tapOn("Chapters/Cap2/6");
    EXPECT_EQ(t.console.count(LogType::Error, "Could not find action with same definition as element!"), 1);
    EXPECT_EQ(scene(), "Interface_Capitol");
    EXPECT_EQ(list().currentIndex, 0);
}

TEST_F(ChapterScreen, TapsWhileTheScreenIsBeingLeftStartNothingMore) {
    // With a loading screen the change takes several frames, which leaves a time in which further
    // taps can reach the old screen.
    Navigation::Navigator::getInstance().setLoadingScreenPrefab<FakeLoadingScreen>(engine::Prefab::load("FakeLoadingScreen"));
    open(3);
    tapOn("Play");
    ASSERT_TRUE(Navigation::Navigator::getInstance().isLoading());
    // Removes the record that Play made, so that any record found later must come from the taps
    // that should be ignored.
    MovieConfig::Consume();
    tapOn("Play");
    tapOn("Back");
    t.pressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(MovieConfig::Exists());
    EXPECT_EQ(t.console.count(LogType::Warning, "already loading"), 0);
    ASSERT_TRUE(t.stepUntil([&] { return !Navigation::Navigator::getInstance().isLoading(); }));
    EXPECT_EQ(scene(), "VideoPlayer");
}

TEST_F(ChapterScreen, BackAndEscapeReturnHome) {
    for (bool escape : {false, true}) {
        open(0);
        if (escape) t.pressKey(engine::KeyCode::Escape);
        else tapOn("Back");
        EXPECT_EQ(scene(), "Interface") << (escape ? "escape" : "back");
    }
}

TEST_F(ChapterScreen, WithoutASelectedChapterTheFirstOneIsShownAndTheErrorLogged) {
    // Nothing is selected. open still sets the cursor of chapter 2, because list() is fixed to
    // index 1, but the screen falls back to the first container.
    ActionList::currentChapterIndex = -1;
    Screen& s = open(0);
    EXPECT_TRUE(t.find("Chapters/Cap1")->activeSelf());
    EXPECT_EQ(marked(s), "1");
    EXPECT_EQ(t.console.count(LogType::Error, "no container in 'capitols' for chapter index -1"), 1);
}

TEST(CapButtonResolver, NumberedChildrenBecomeLessonsAndGamesInNumericOrder) {
    TestWorld t;
    // The children are out of order on purpose, and "10" tells numeric from text sorting: as text
    // it would come before "2".
    t.loadSceneText(R"({"objects": [{"name": "Cap", "components": [{"type": "CapButtonResolver"}],
        "children": [{"name": "10"}, {"name": "2"}, {"name": "x"}, {"name": "1"}, {"name": "3"}]}]})");
    // The id counts places in the sorted row, not the child's own number: "10" is fourth after 1,
    // 2 and 3, so it is game 2 and not game 5.
    struct Case {
        const char* child;
        CapElementType type;
        int id;
    } cases[] = {{"1", CapElementType::LESSON, 1}, {"2", CapElementType::GAME, 1}, {"3", CapElementType::LESSON, 2},
                 {"10", CapElementType::GAME, 2}};
    for (auto& c : cases) {
        Element* e = t.find(std::string("Cap/") + c.child)->getComponent<Element>();
        ASSERT_NE(e, nullptr) << c.child;
        EXPECT_EQ(e->type, c.type) << c.child;
        EXPECT_EQ(e->ElementID, c.id) << c.child;
    }
    EXPECT_EQ(t.find("Cap/x")->getComponent<Element>(), nullptr);
    EXPECT_TRUE(t.console.contains("Chapter elements of Cap: 1, 2, 3, 10"));
}

TEST(ChapterElement, ANamedElementResolvesItsTypeAndNumberFromTheName) {
    // Both "Game" and "joc" in any case mean a game. Digits in the name give the number; "lesson"
    // has none, so it keeps the 7 set beforehand.
    struct Case {
        const char* name;
        CapElementType type;
        int id;
        bool box;
    } cases[] = {{"Game_joc3", CapElementType::GAME, 3, false},
                 {"lesson", CapElementType::LESSON, 7, true},
                 {"Part5", CapElementType::LESSON, 5, true},
                 {"JOC2", CapElementType::GAME, 2, false}};
    TestWorld t;
    for (auto& c : cases) {
        engine::GameObject& go = t.world.createObject(c.name);
        Element& e = go.addComponent<Element>();
        e.ElementID = 7;
        // Starts from the opposite type, so the test fails if resolving leaves the type alone.
        e.type = c.type == CapElementType::GAME ? CapElementType::LESSON : CapElementType::GAME;
        // Asks for one resolve from the name; the element clears the flag when it is done.
        e.tryToResolve = true;
        t.step();
        EXPECT_EQ(e.type, c.type) << c.name;
        EXPECT_EQ(e.ElementID, c.id) << c.name;
        EXPECT_FALSE(e.tryToResolve) << c.name;
        EXPECT_EQ(go.getComponent<engine::BoxCollider2D>() != nullptr, c.box) << c.name;
        EXPECT_EQ(go.getComponent<engine::CircleCollider2D>() != nullptr, !c.box) << c.name;
    }
}

TEST(ChapterElement, SameIdentityMeansSameTypeAndNumber) {
    TestWorld t;
    Element& e = t.world.createObject("e").addComponent<Element>();
    e.type = CapElementType::GAME;
    e.ElementID = 2;
    EXPECT_TRUE(e.isSameElementMetadata(VirtualElement(CapElementType::GAME, 2)));
    EXPECT_FALSE(e.isSameElementMetadata(VirtualElement(CapElementType::LESSON, 2)));
    EXPECT_FALSE(e.isSameElementMetadata(VirtualElement(CapElementType::GAME, 3)));
    // A null identity matches nothing. The cast spells out that the pointer form of the call is
    // meant.
    EXPECT_FALSE(e.isSameElementMetadata(static_cast<const IElement*>(nullptr)));
}

// Gives these tests a suite name of their own while keeping the chapter list and tap helpers.
struct DifficultyChoice : ChapterScreen {};

TEST_F(DifficultyChoice, AChoiceIsKeptAndTheChapterGoesOnToTheGame) {
    using DifficultySelector::DificultyLevel;
    struct Case {
        const char* button;
        int level;
    } cases[] = {{"Easy", 0}, {"Hard", 1}};
    for (auto& c : cases) {
        // The first entry stands for the choice and the second for the game. A tap on a button
        // must store the level, move the cursor from 0 to 1 and run that entry.
        list().actions = {{ActionType::GAME, "cap2game2", ActionSubType::GAME_DIFICULTY}, {ActionType::GAME, "cap2game2"}};
        list().currentIndex = 0;
        // Starts from the other level, so a tap that stores nothing cannot pass.
        DificultyLevel::SelectedDifficulty = 1 - c.level;
        t.loadScene("DifficultySelector");
        t.step();
        tapOn(c.button);
        EXPECT_EQ(DificultyLevel::SelectedDifficulty, c.level) << c.button;
        EXPECT_EQ(list().currentIndex, 1) << c.button;
        EXPECT_EQ(scene(), "cap2game2") << c.button;
    }
}

TEST_F(DifficultyChoice, OnlyTheFirstChoiceCounts) {
    using DifficultySelector::DificultyLevel;
    // The NONE entry keeps the difficulty screen open after the first tap, so the second one
    // really reaches a button. If it counted, the level would become 0 and the cursor would move
    // on to 2.
    list().actions = {{ActionType::GAME, "g", ActionSubType::GAME_DIFICULTY}, {ActionType::NONE, "stop"}, {ActionType::GAME, "cap2game2"}};
    list().currentIndex = 0;
    t.loadScene("DifficultySelector");
    t.step();
    tapOn("Hard");
    tapOn("Easy");
    EXPECT_EQ(DificultyLevel::SelectedDifficulty, 1);
    EXPECT_EQ(list().currentIndex, 1) << "a NONE action stops the chapter, and a second click must not pass it";
}
