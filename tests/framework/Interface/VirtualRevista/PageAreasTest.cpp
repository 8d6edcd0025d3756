/*
 * Checks the clickable areas that lie over a magazine page, from parsing their metadata text to
 * hovering and clicking them in the viewer. The PageAreas tests write their metadata files first
 * and then call buildWithAreas, which adds the manager and loader and runs the first frame. After
 * that LoadPage makes the manager read the file of the even page, and area objects named
 * ClickableArea_ plus their metadata appear. Mouse events go straight to those objects, and the
 * results are read from the viewer and the log. The remaining tests use an area, the reader or the
 * name generator without that fixture.
 */
#include <gtest/gtest.h>

#include "engine/Physics/BoxCollider2D.h"
#include "framework/Interface/VirtualRevista/Areas/AreaLoader.h"
#include "framework/Interface/VirtualRevista/Areas/AreaMetadataReader.h"
#include "framework/Interface/VirtualRevista/Areas/ClickablePageArea.h"
#include "framework/Interface/VirtualRevista/Areas/DefaultAreaManager.h"
#include "framework/Interface/VirtualRevista/Areas/DrawnArea.h"
#include "framework/Interface/VirtualRevista/Assets/VirtualBookMetadataGenerator.h"
#include "tests/framework/Interface/VirtualRevista/ViewerFixture.h"

using namespace OskUtils::Interface::VirtualRevista;
using OskUtils::Events::MouseEventType;

namespace {
// One rectangle lies left of x = 0 and one right of it. The first also gives a position, which is
// its centre (-8 + 3/2 = -6.5 and -2 + 3/2 = -0.5); the second leaves it out and must still become
// an area.
const char* twoAreas = R"({"Areas": [
  {"Rect": {"x": -8, "y": -2, "width": 3, "height": 3, "position": {"x": -6.5, "y": -0.5, "z": 0}}, "Metadata": "4_1"},
  {"Rect": {"x": 2, "y": -2, "width": 3, "height": 3}, "Metadata": "5_1"}]})";

// The viewer with an area loader; metadata and area pictures are written per test.
struct PageAreas : ViewerFixture {
    AreaLoader* loader = nullptr;
    DefaultAreaManager* manager = nullptr;

    // An output stream does not create folders, so they are made first. The temporary stream
    // closes at the end of its statement, so the text is on disk before anything reads it.
    void writeResource(const std::string& rel, const std::string& text) {
        fs::path p = root / "Resources" / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    // The components are added and wired between build and start, so the loader's pointers are set
    // before the first frame runs. Metadata for the start page would have to be written before
    // this call.
    void buildWithAreas() {
        build();
        manager = &t.find("REVISTA")->addComponent<DefaultAreaManager>();
        manager->JsonPath = "Meta";
        auto& close = t.world.createObject("close");
        loader = &t.find("REVISTA")->addComponent<AreaLoader>();
        loader->revista = v;
        loader->areaManager = manager;
        loader->gameCloseButton = &close;
        // Area pictures are looked up under the scene's name in lower case.
        std::string scene = OskUtils::Interface::Navigation::Navigator::getInstance().currentScene();
        // The cast matters because tolower is undefined for negative values, which a plain char
        // can hold.
        for (auto& c : scene) c = char(std::tolower(static_cast<unsigned char>(c)));
        // Only 4_1 gets a picture. The hover test relies on 5_1 having none.
        writeResource(scene + "/4_1.svg", R"(<svg width="30" height="30"/>)");
        start();
    }
    // Areas whose object is already marked for destruction are not counted, so the result covers
    // just those that will outlive the frame.
    int liveAreas() const {
        int n = 0;
        for (auto* area : t.world.findObjectsOfType<ClickablePageArea>()) n += area->gameObject().isDestroying() ? 0 : 1;
        return n;
    }
    // The area must exist and be active: find returns null for an inactive object, and the result
    // is dereferenced unchecked.
    ClickablePageArea& area(const std::string& name) {
        return *t.find("ClickableArea_" + name)->getComponent<ClickablePageArea>();
    }
    void sendArea(const std::string& name, MouseEventType type) { send("ClickableArea_" + name, type); }
};
}  // namespace

TEST(ClickablePageArea, CoversItsRectangleAndShowsTheOverlayOnlyFromTheSecondFrameOver) {
    TestWorld t(makeMagazineContent());
    auto& go = t.world.createObject("area");
    auto& area = go.addComponent<ClickablePageArea>();
    area.InitArea(1, -2, 2, 1, "4_1");
    t.step();
    EXPECT_EQ(area.Metadata(), "4_1");
    // The object sits at the centre of the rectangle given by corner and size: x is 1 + 2/2 = 2
    // and y is -2 + 1/2 = -1.5. The collider then needs only the size.
    engine::Vector3 at = go.transform().position();
    EXPECT_FLOAT_EQ(at.x, 2);
    EXPECT_FLOAT_EQ(at.y, -1.5f);
    EXPECT_FLOAT_EQ(at.z, 0);
    auto* box = go.getComponent<engine::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->size.x, 2, 1e-4);
    EXPECT_NEAR(box->size.y, 1, 1e-4);
    EXPECT_EQ(area.areaRenderer()->sortingOrder, 1);
    EXPECT_EQ(area.areaRenderer()->color, engine::Color::clear());
    auto& events = *go.getComponent<OskUtils::Events::MouseEventSystem>();
    std::vector<std::string> over;
    // The listener is added before ENTER, so the single entry expected further down also proves
    // that ENTER raised nothing.
    area.OnAreaOver.add([&](const std::string& name) { over.push_back(name); });
    events.dispatchMouse(MouseEventType::ENTER);
    EXPECT_EQ(area.areaRenderer()->color, engine::Color::clear()) << "entering is not hovering yet";
    events.dispatchMouse(MouseEventType::OVER);
    EXPECT_EQ(area.areaRenderer()->color, (engine::Color{0.25f, 0.25f, 0.25f, 0.25f}));
    EXPECT_EQ(over, std::vector<std::string>{"4_1"});
    events.dispatchMouse(MouseEventType::EXIT);
    EXPECT_EQ(area.areaRenderer()->color, engine::Color::clear());
}

struct KeyCase {
    const char* text;
};

TEST(AreaMetadataReader, ReadsKeysWithoutRegardToLetterCase) {
    // The second text mixes the case of its keys and adds an unknown key. Both must give the same
    // area, and the unknown key must not count as a problem.
    for (const char* text : {R"({"Areas": [{"Rect": {"x": 1, "y": 2, "width": 3, "height": 4}, "Metadata": "4_1"}]})",
                             R"({"areas": [{"rect": {"X": 1, "Y": 2, "WIDTH": 3, "height": 4}, "metadata": "4_1"}], "other": 1})"}) {
        auto read = AreaMetadataReader::read(text, "Page4.json");
        ASSERT_TRUE(read.areas) << text;
        ASSERT_EQ(read.areas->Areas().size(), 1u) << text;
        const VirtualRevistArea& a = read.areas->Areas()[0];
        EXPECT_EQ(a.Metadata(), "4_1");
        EXPECT_FLOAT_EQ(a.Rect().x, 1);
        EXPECT_FLOAT_EQ(a.Rect().y, 2);
        EXPECT_FLOAT_EQ(a.Rect().width, 3);
        EXPECT_FLOAT_EQ(a.Rect().height, 4);
        EXPECT_TRUE(read.problems.empty());
    }
}

TEST(AreaMetadataReader, NamesTheFileAndTheFieldOfEveryBadEntry) {
    struct Case {
        const char* text;
        // Tells whether a collection is still returned. A fault in the text or the list as a whole
        // gives none, while a fault inside one entry gives a collection together with the problem.
        bool collection;
        const char* problem;
    };
    const std::vector<Case> cases{
        {"{", false, "Page6.json: not valid JSON"},
        {"[]", false, "Page6.json: Areas: missing"},
        {R"({"Areas": 3})", false, "Page6.json: Areas: a list expected"},
        {R"({"Areas": [{"Rect": {"x": 1, "y": 2, "width": "wide", "height": 4}, "Metadata": "6_1"}]})", true,
         "Page6.json: Areas[0].Rect.width: a number expected"},
        {R"({"Areas": [{"Rect": {"x": 1, "y": 2, "width": 3, "height": 4}}]})", true, "Page6.json: Areas[0].Metadata: missing"},
        {R"({"Areas": [{"Metadata": "6_1"}]})", true, "Page6.json: Areas[0].Rect: missing"},
    };
    for (const Case& c : cases) {
        auto read = AreaMetadataReader::read(c.text, "Page6.json");
        EXPECT_EQ(bool(read.areas), c.collection) << c.text;
        ASSERT_FALSE(read.problems.empty()) << c.text;
        // Only the first problem is looked at, and as a substring, so the reader may add more
        // detail to the message.
        EXPECT_NE(read.problems.front().find(c.problem), std::string::npos) << read.problems.front();
    }
}

TEST_F(PageAreas, EachPageGetsTheAreasOfItsEvenNumberedFileAndLosesThemOnTheNext) {
    writeResource("Meta/Page4.json", twoAreas);
    buildWithAreas();
    // The viewer starts on page 0, for which no file was written. That gives this message and one
    // warning.
    EXPECT_TRUE(t.console.contains("[DefaultAreaManager]Meta/Page0.json not exits!"));
    EXPECT_EQ(t.console.count(engine::LogType::Warning, "No metadata found for page 0"), 1);
    // Page 5 shares its file with page 4, so asking for the odd page must read Page4.json and
    // bring up both areas.
    ASSERT_TRUE(v->LoadPage(5));
    EXPECT_TRUE(t.console.contains("[DefaultAreaManager]Loading metadata from page 4!"));
    EXPECT_EQ(liveAreas(), 2);
    EXPECT_EQ(manager->PageAreas().size(), 2u);
    EXPECT_NE(t.find("ClickableArea_5_1"), nullptr);
    ASSERT_TRUE(v->LoadPage(8));
    // The old areas are made inactive during LoadPage, which hides them from find before any frame
    // has passed. The step below completes their removal.
    EXPECT_EQ(t.find("ClickableArea_4_1"), nullptr) << "switched off at once";
    t.step();
    EXPECT_EQ(liveAreas(), 0);
    EXPECT_TRUE(manager->PageAreas().empty());
    // Pages without metadata are normal: they may warn but must not log an error.
    EXPECT_EQ(t.console.count(engine::LogType::Error), 0);
}

TEST_F(PageAreas, BadMetadataIsReportedWithTheFileAndFieldAndThePageStillShows) {
    // Page 6 has one bad and one good entry, whereas page 8 is not JSON at all. The first must
    // lose only the bad entry, the second all its areas.
    writeResource("Meta/Page6.json", R"({"Areas": [
      {"Rect": {"x": 1, "y": 2, "width": "wide", "height": 4}, "Metadata": "6_1"},
      {"Rect": {"x": 1, "y": 2, "width": 1, "height": 1}, "Metadata": "6_2"}]})");
    writeResource("Meta/Page8.json", "{ not json");
    buildWithAreas();
    ASSERT_TRUE(v->LoadPage(6));
    // Each definition holds two pages, so page 6 is at index 6 / 2 = 3 and page 8 at index 4.
    EXPECT_EQ(v->doublePageRenderer->sprite, v->pages[3].page);
    EXPECT_EQ(t.console.count(engine::LogType::Error, "Meta/Page6.json: Areas[0].Rect.width"), 1);
    EXPECT_EQ(liveAreas(), 1) << "the good area stays";
    ASSERT_TRUE(v->LoadPage(8));
    EXPECT_EQ(t.console.count(engine::LogType::Error, "[DefaultAreaManager]Could not load metadata from page 8"), 1);
    // The unreadable file gives an error and also the same warning as a missing file, yet the page
    // picture is still shown.
    EXPECT_EQ(t.console.count(engine::LogType::Warning, "No metadata found for page 8"), 1);
    EXPECT_EQ(v->doublePageRenderer->sprite, v->pages[4].page);
    t.step();
    EXPECT_EQ(liveAreas(), 0);
}

TEST_F(PageAreas, HoveringAnAreaPreviewsItsPictureAndLeavingHidesIt) {
    writeResource("Meta/Page4.json", twoAreas);
    buildWithAreas();
    ASSERT_TRUE(v->LoadPage(4));
    t.step();
    sendArea("4_1", MouseEventType::OVER);
    EXPECT_TRUE(v->previewFrame->activeSelf());
    ASSERT_TRUE(v->previewImage->sprite);
    sendArea("4_1", MouseEventType::EXIT);
    EXPECT_FALSE(v->previewFrame->activeSelf());
    // After the first area was left, hovering one without a picture must empty the preview sprite
    // instead of bringing back that of 4_1.
    sendArea("5_1", MouseEventType::OVER);
    EXPECT_FALSE(v->previewImage->sprite) << "an area without picture previews nothing";
}

TEST_F(PageAreas, AClickedAreaLocksEveryAreaUntilTheViewerClosesTheDetail) {
    writeResource("Meta/Page4.json", twoAreas);
    buildWithAreas();
    ASSERT_TRUE(v->LoadPage(4));
    t.step();
    sendArea("4_1", MouseEventType::CLICK);
    EXPECT_TRUE(v->isDetailViewOpen());
    ASSERT_TRUE(v->detailView->sprite);
    EXPECT_FALSE(loader->pageNumberField->activeSelf()) << "the page-number bar is hidden";
    EXPECT_FALSE(loader->gameCloseButton->activeSelf());
    EXPECT_FALSE(v->previewFrame->activeSelf());
    // Kept for comparison: a click and a hover on the other area must change neither this sprite
    // nor the hidden preview while the detail is open.
    auto detail = v->detailView->sprite;
    sendArea("5_1", MouseEventType::CLICK);
    sendArea("5_1", MouseEventType::OVER);
    EXPECT_EQ(v->detailView->sprite, detail);
    EXPECT_FALSE(v->previewFrame->activeSelf());
    EXPECT_TRUE(v->isDetailViewOpen());
    send("Detail/back", MouseEventType::CLICK);
    EXPECT_FALSE(v->isDetailViewOpen());
    EXPECT_TRUE(loader->pageNumberField->activeSelf());
    EXPECT_TRUE(loader->gameCloseButton->activeSelf());
    EXPECT_TRUE(area("5_1").CaptureEvents);
    // 5_1 has no picture, but its click opens the detail view all the same, which shows that the
    // lock is gone for the other area too.
    sendArea("5_1", MouseEventType::CLICK);
    EXPECT_TRUE(v->isDetailViewOpen());
}

TEST_F(PageAreas, HoveringAnAreaOverARegionDetailClosesItThroughTheViewer) {
    writeResource("Meta/Page2.json", R"({"Areas": [{"Rect": {"x": 2, "y": -2, "width": 3, "height": 3}, "Metadata": "2_1"}]})");
    buildWithAreas();
    ASSERT_TRUE(v->LoadPage(2));
    t.step();
    // This opens a detail of the viewer's own region, not of an area. R0 is the first region of
    // page 2, and the fixture writes its picture as Details/2_1.svg.
    send("R0", MouseEventType::CLICK);
    ASSERT_TRUE(v->isDetailViewOpen());
    ASSERT_FALSE(v->canNavigate);
    // The area has to close the detail through the viewer. Merely hiding the picture would leave
    // canNavigate false and the pages stuck.
    sendArea("2_1", MouseEventType::OVER);
    EXPECT_FALSE(v->isDetailViewOpen());
    EXPECT_TRUE(v->canNavigate) << "navigation comes back with the closed detail";
}

TEST(VirtualBookMetadataGenerator, NamesAnAreaAfterItsPageAndItsPlaceOnThatPage) {
    struct Case {
        float minX;
        int left, index;
        const char* name;
    };
    TestWorld t(makeMagazineContent());
    VirtualBookMetadataGenerator generator;
    // The sign of minX picks the page and the index counts from zero. With 0.5, left page 4 and
    // index 2, the area is on page 5 and third there, so "5_3". A minX of exactly 0 still counts
    // as the left page, hence "8_2".
    for (const Case& c : std::vector<Case>{{0.5f, 4, 2, "5_3"}, {-3, 4, 0, "4_1"}, {0, 8, 1, "8_2"}}) {
        auto& area = t.world.createObject("drawn").addComponent<DrawnArea>();
        area._areaRect = {c.minX, 0, 2, 1};
        EXPECT_EQ(generator.Generate(area, c.left, c.index), c.name) << c.minX;
    }
}
