/*
 * Checks the viewer itself: turning and typing pages, chapter jumps, the window of loaded
 * pictures, region previews, the enlarged detail and the contents panel. Each test calls build and
 * then start; what it changes between the two, or in the folder before build, is in place for the
 * viewer's first frame. Events are sent to the scene's named controls, and the outcome is read
 * from the viewer's fields, the page field and the log. Index and page go together simply: the
 * spread of pages 2n and 2n + 1 is pages[n], so page 8 is at index 4.
 */
#include "framework/Interface/VirtualRevista/VirtualRevista.h"

#include <gtest/gtest.h>

#include "engine/UI/Button.h"
#include "framework/Common/Exceptions.h"
#include "framework/Events/MouseEventProccessor.h"
#include "tests/framework/Interface/VirtualRevista/ViewerFixture.h"

using OskUtils::Events::MouseEventProccessor;
using OskUtils::Events::MouseEventType;

using Viewer = ViewerFixture;

TEST_F(Viewer, StartsOnTheFirstPageWithItsBoundsAndTellsLateListenersAtOnce) {
    build();
    start();
    EXPECT_EQ(shownPage(), "0-1");
    EXPECT_EQ(field().text(), "0");
    EXPECT_EQ(v->minPageNumber, 0);
    // The upper bound is the first number of the last spread, so it is 20 although page 21 exists.
    EXPECT_EQ(v->maxPageNumber, 20);
    EXPECT_TRUE(v->isInitialized);
    EXPECT_FALSE(v->previewFrame->activeSelf());
    EXPECT_TRUE(MouseEventProccessor::Instance().captureMouseMouveEvents);
    EXPECT_EQ(v->doublePageRenderer->sprite, v->pages[0].page);
    EXPECT_TRUE(t.console.contains("Loading:0"));
    int calls = 0;
    // Initialization is over by now and no frame follows, so the one call must come from add
    // itself.
    v->Initialized.add([&] { ++calls; });
    EXPECT_EQ(calls, 1);
}

struct TypedCase {
    std::string typed;
    std::string field;
    std::string shown;
};

TEST_F(Viewer, TypedPageNumbersLoadTheEvenPageInsideTheMagazine) {
    build();
    start();
    // An odd number goes down to its even partner (7 to 6) and one beyond the end is held at 20. A
    // negative number, an empty text or anything that is not wholly a number gives 0, so "4x" is
    // not read as 4.
    const std::vector<TypedCase> cases{
        {"7", "6", "6-7"}, {"6", "6", "6-7"}, {"99", "20", "20-21"}, {"21", "20", "20-21"},
        {"abc", "0", "0-1"}, {"-3", "0", "0-1"}, {"", "0", "0-1"}, {"4x", "0", "0-1"},
    };
    for (const TypedCase& c : cases) {
        // Starts each case away from every expected page. A typed text that did nothing would
        // leave 12-13 and be noticed.
        type("12");
        ASSERT_EQ(shownPage(), "12-13");
        type(c.typed);
        EXPECT_EQ(field().text(), c.field) << "typed '" << c.typed << "'";
        EXPECT_EQ(shownPage(), c.shown) << "typed '" << c.typed << "'";
    }
}

TEST_F(Viewer, TurningPastTheLastOrFirstPageStaysThere) {
    build();
    start();
    send("prev", MouseEventType::CLICK);
    EXPECT_EQ(shownPage(), "0-1");
    // The field must not run ahead of the page: a refused turn leaves the number at the bound too.
    EXPECT_EQ(field().text(), "0");
    send("next", MouseEventType::CLICK);
    EXPECT_EQ(shownPage(), "2-3");
    ASSERT_TRUE(v->LoadPage(20));
    send("next", MouseEventType::CLICK);
    EXPECT_EQ(shownPage(), "20-21");
    EXPECT_EQ(field().text(), "20");
    send("prev", MouseEventType::CLICK);
    EXPECT_EQ(shownPage(), "18-19");
}

TEST_F(Viewer, TurningDoesNothingWhileNavigationIsOffOrTheFieldIsNotANumber) {
    build();
    start();
    v->canNavigate = false;
    send("next", MouseEventType::CLICK);
    send("nextChapter", MouseEventType::CLICK);
    EXPECT_EQ(shownPage(), "0-1");
    v->canNavigate = true;
    field().setText("zz");
    // Navigation is on again here, so only the text of the field can stop the turn. NextPage
    // counts from that text, and it must leave it untouched when it is no number.
    v->NextPage();
    EXPECT_EQ(field().text(), "zz");
    EXPECT_EQ(shownPage(), "0-1");
}

TEST_F(Viewer, APageThatNoDefinitionHoldsChangesNothing) {
    build();
    start();
    ASSERT_TRUE(v->LoadPage(8));
    // Puts the unknown page in the field first, to show that a failed LoadPage neither changes the
    // page nor corrects the text.
    field().setText("40");
    EXPECT_FALSE(v->LoadPage(40));
    EXPECT_EQ(shownPage(), "8-9");
    EXPECT_EQ(field().text(), "40") << "the caller's text stays";
}

TEST_F(Viewer, ChapterJumpsGoToTheNearestChapterPageInTheirDirection) {
    build();
    start();
    // The scene's chapter pages are 2, 10 and 18. From 10 the next one up is 18 and the next one
    // down is 2; beyond either end nothing happens.
    ASSERT_TRUE(v->LoadPage(10));
    send("nextChapter", MouseEventType::CLICK);
    EXPECT_EQ(shownPage(), "18-19");
    send("nextChapter", MouseEventType::CLICK);
    EXPECT_EQ(shownPage(), "18-19") << "no chapter after the last";
    ASSERT_TRUE(v->LoadPage(10));
    send("prevChapter", MouseEventType::CLICK);
    EXPECT_EQ(shownPage(), "2-3");
    send("prevChapter", MouseEventType::CLICK);
    EXPECT_EQ(shownPage(), "2-3") << "no chapter before the first";
    try {
        v->JumpChapter(2);
        // Reached only if no exception came, so it makes a silently accepted direction fail the
        // test.
        ADD_FAILURE() << "a direction of 2 must be refused";
    } catch (const OskUtils::Common::ArgumentException& e) {
        EXPECT_NE(std::string(e.what()).find("Valid values for direction are -1 and 1!"), std::string::npos);
    }
}

TEST_F(Viewer, ChapterControlsHideWithoutChapterPages) {
    build();
    // Has to happen before start, since the controls are hidden as the viewer starts.
    v->chapterPageNumbers.clear();
    start();
    // Shows that find works in this scene, so the two nulls below mean hidden controls.
    EXPECT_FALSE(t.find("Main Camera") == nullptr);
    EXPECT_EQ(t.find("nextChapter"), nullptr) << "inactive objects are not found";
    EXPECT_EQ(t.find("prevChapter"), nullptr);
}

TEST_F(Viewer, OnlyTheCacheWindowHoldsDoublePagesAndOnlyTheCurrentOneItsDetails) {
    build();
    start();
    // Lists the indices of the spreads that hold a picture and checks on the way that each cache
    // flag agrees with its picture. Index 10 adds two digits, so "8910" means 8, 9 and 10.
    auto holding = [&] {
        std::string held;
        for (size_t i = 0; i < v->pages.size(); ++i) {
            EXPECT_EQ(bool(v->pages[i].page), v->pages[i].isActiveInCache) << i;
            if (v->pages[i].page) held += std::to_string(i);
        }
        return held;
    };
    // The window is the current spread and two on each side, cut off at the ends: index 0 keeps 0
    // to 2, index 1 keeps 0 to 3, index 4 keeps 2 to 6.
    EXPECT_EQ(holding(), "012");
    ASSERT_TRUE(v->LoadPage(2));
    EXPECT_EQ(holding(), "0123");
    // Two details for each page, in the order 2_1, 2_2, 3_1, 3_2. A missing one keeps its empty
    // place, so the index still matches the region.
    ASSERT_EQ(v->pages[1].detailSprites.size(), 4u);
    EXPECT_TRUE(v->pages[1].detailSprites[0]);
    EXPECT_TRUE(v->pages[1].detailSprites[1]);
    EXPECT_TRUE(v->pages[1].detailSprites[2]);
    EXPECT_FALSE(v->pages[1].detailSprites[3]) << "3_2 does not exist: an empty entry";
    ASSERT_TRUE(v->LoadPage(8));
    EXPECT_EQ(holding(), "23456");
    EXPECT_TRUE(v->pages[1].detailSprites.empty());
    ASSERT_TRUE(v->LoadPage(20));
    EXPECT_EQ(holding(), "8910");
    EXPECT_EQ(t.console.count(engine::LogType::Error), 0) << "missing details are not errors";
}

TEST_F(Viewer, TheHighestHoveredRegionWithADetailIsPreviewed) {
    build();
    start();
    ASSERT_TRUE(v->LoadPage(2));
    // A reference into the page's own list. It stays valid because no page is loaded in the rest
    // of the test.
    auto& details = v->pages[1].detailSprites;
    send("R0", MouseEventType::ENTER);
    send("R2", MouseEventType::ENTER);
    EXPECT_TRUE(v->previewFrame->activeSelf());
    EXPECT_EQ(v->previewImage->sprite, details[2]);
    // R3 is now the highest hovered region but has no detail, so the preview stays with R2. Once
    // R2 is left it falls back to R0, which is still hovered.
    send("R3", MouseEventType::ENTER);
    EXPECT_EQ(v->previewImage->sprite, details[2]) << "region 3 has no detail";
    send("R2", MouseEventType::EXIT);
    EXPECT_EQ(v->previewImage->sprite, details[0]);
    send("R0", MouseEventType::EXIT);
    send("R3", MouseEventType::EXIT);
    EXPECT_FALSE(v->previewFrame->activeSelf());
}

TEST_F(Viewer, ARegionClickEnlargesItsDetailUntilTheBackControl) {
    build();
    start();
    // Page 3 is on the spread 2-3, so region 1 shows detail 2_2 and region 3, which would be 3_2,
    // has none.
    ASSERT_TRUE(v->LoadPage(3));
    std::vector<bool> raised;
    v->DetailedViewEnabled.add([&](bool on) { raised.push_back(on); });
    send("R3", MouseEventType::CLICK);
    EXPECT_FALSE(v->isDetailViewOpen()) << "a region without a detail does nothing";
    send("R1", MouseEventType::CLICK);
    EXPECT_TRUE(v->isDetailViewOpen());
    EXPECT_EQ(v->detailView->sprite, v->pages[1].detailSprites[1]);
    EXPECT_FALSE(v->canNavigate);
    EXPECT_FALSE(MouseEventProccessor::Instance().captureMouseMouveEvents);
    send("R0", MouseEventType::CLICK);
    EXPECT_EQ(v->detailView->sprite, v->pages[1].detailSprites[1]) << "clicks wait while the detail is open";
    send("next", MouseEventType::CLICK);
    EXPECT_EQ(shownPage(), "2-3");
    send("Detail/back", MouseEventType::CLICK);
    EXPECT_FALSE(v->isDetailViewOpen());
    EXPECT_TRUE(v->canNavigate);
    EXPECT_TRUE(MouseEventProccessor::Instance().captureMouseMouveEvents);
    // One call for opening and one for closing. The clicks ignored in between must not raise the
    // event.
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
}

TEST_F(Viewer, TheOpenContentsPanelBlocksTheRegionsUntilHalfASecondAfterItCloses) {
    build();
    start();
    ASSERT_TRUE(v->LoadPage(2));
    // Loading a page blocks the preview for a moment as well. These frames let that pass, so the
    // block seen below comes from the panel alone.
    t.step(2);
    std::vector<bool> raised;
    v->ContentHandler.add([&](bool open) { raised.push_back(open); });
    send("open", MouseEventType::CLICK);
    EXPECT_TRUE(v->content->activeSelf());
    EXPECT_TRUE(v->BlockPreview());
    send("R0", MouseEventType::ENTER);
    EXPECT_FALSE(v->previewFrame->activeSelf()) << "regions ignore the pointer";
    send("R0", MouseEventType::EXIT);
    t.find("Content/Close")->getComponent<engine::Button>()->press();
    EXPECT_FALSE(v->content->activeSelf());
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
    // The unblock is due half a second after closing: 0.4 seconds is still too early, and 0.6 in
    // total is past it.
    t.stepSeconds(0.4);
    EXPECT_TRUE(v->BlockPreview());
    t.stepSeconds(0.2);
    EXPECT_FALSE(v->BlockPreview());
    send("R0", MouseEventType::ENTER);
    EXPECT_TRUE(v->previewFrame->activeSelf());
}

TEST_F(Viewer, AContentsButtonOpensItsPageAndClosesThePanel) {
    build();
    start();
    send("open", MouseEventType::CLICK);
    // This button's chapterPageIndex is 10. Its page load ends the block after a frame, without
    // the half second that the close button takes.
    v->contentButtons[0]->getComponent<engine::Button>()->press();
    EXPECT_EQ(shownPage(), "10-11");
    EXPECT_FALSE(v->content->activeSelf());
    t.step(2);
    EXPECT_FALSE(v->BlockPreview()) << "a page load unblocks after a frame";
}

TEST_F(Viewer, ReopeningThePanelCancelsTheUnblockOfTheEarlierClose) {
    build();
    start();
    send("open", MouseEventType::CLICK);
    t.find("Content/Close")->getComponent<engine::Button>()->press();
    t.stepSeconds(0.2);
    send("open", MouseEventType::CLICK);
    // Now 0.8 seconds have passed since the close, well beyond its half second. Were its unblock
    // still pending, the regions would react behind the open panel.
    t.stepSeconds(0.6);
    EXPECT_TRUE(v->BlockPreview());
}

TEST_F(Viewer, AContentPageIsLoadedAfterTheFieldRule) {
    build();
    start();
    std::vector<int> shown;
    v->PageChanged.add([&](int page) { shown.push_back(page); });
    v->LoadContentPage(7);
    // The event comes twice: first with 6, which the field rule makes of 7, and then with 7
    // itself. The second load leaves 7 in the field, unlike a typed number.
    EXPECT_EQ(shown, (std::vector<int>{6, 7}));
    EXPECT_EQ(field().text(), "7");
}

TEST_F(Viewer, AMissingDoublePageIsNamedOnceAndTheMagazineGoesOn) {
    // Must come before the start, because the missing spread lies within reach of the cache once
    // page 2 or later is shown.
    fs::remove(root / "Resources" / "Pages" / "6-7.svg");
    build();
    start();
    ASSERT_TRUE(v->LoadPage(6));
    EXPECT_EQ(shownPage(), "6-7");
    EXPECT_EQ(field().text(), "6");
    EXPECT_FALSE(v->pages[3].page);
    const std::string line = "REVISTA: double page '6-7' is missing (no picture Resources/Pages/6-7); it shows blank";
    EXPECT_EQ(t.console.count(engine::LogType::Error, line), 1);
    // Turning on past it and back again: the pages around it still load, and it is named once.
    send("next", MouseEventType::CLICK);
    EXPECT_EQ(shownPage(), "8-9");
    EXPECT_TRUE(v->pages[4].page);
    // Page 20 moves the window to indices 8 to 10 and drops spread 6-7 (index 3); page 4 moves it
    // back to 0 to 4. The picture is thus wanted a second time, and its error must still be logged
    // only once.
    ASSERT_TRUE(v->LoadPage(20));
    ASSERT_TRUE(v->LoadPage(4));
    EXPECT_EQ(shownPage(), "4-5");
    EXPECT_EQ(t.console.count(engine::LogType::Error, "is missing"), 1);
    EXPECT_EQ(t.console.count(engine::LogType::Error), 1);
}
