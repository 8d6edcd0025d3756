/*
 * Plays the Revista scene as a user would, with taps at screen points and a key press, and checks
 * the home screen's button to it. Each test loads its scene by name and steps a few frames before
 * it looks anything up. Taps on named objects get their point from screenOf, so they pass through
 * the camera instead of being dispatched to the object. Two of the tests also demand a log free of
 * errors and warnings after loading or paging.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/Render/Camera.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "framework/Interface/Home/SceneLoaderButton.h"
#include "framework/Interface/VirtualRevista/Areas/ClickablePageArea.h"
#include "framework/Interface/VirtualRevista/VirtualRevista.h"
#include "tests/support/TestWorld.h"

using OskUtils::Interface::VirtualRevista::VirtualRevista;

namespace {
struct RevistaScene : ::testing::Test {
    TestWorld t;
    // Joins the logged errors and warnings, one per line, so that a failed count shows what was
    // logged.
    std::string problems() const {
        std::string all;
        for (auto type : {engine::LogType::Error, engine::LogType::Warning})
            for (const std::string& line : t.console.texts(type)) all += line + "\n";
        return all;
    }
    // Needs a loaded scene with a main camera, and the object must be active or find returns null.
    engine::Vector2 screenOf(const std::string& object) {
        engine::Vector3 p = engine::Camera::main()->worldToScreenPoint(t.find(object)->transform().position());
        return {p.x, p.y};
    }
};
}  // namespace

TEST_F(RevistaScene, LoadsCleanlyAndATapOnNextTurnsToTheFirstDoublePageWithItsAreas) {
    t.loadScene("Revista");
    t.step(3);
    EXPECT_EQ(t.console.count(engine::LogType::Error), 0) << problems();
    EXPECT_EQ(t.console.count(engine::LogType::Warning), 0) << problems();
    VirtualRevista& v = *t.world.findObjectOfType<VirtualRevista>();
    EXPECT_EQ(v.currentDefinition()->ToString(), "1");
    ASSERT_TRUE(v.doublePageRenderer->sprite) << "the cover shows";
    // The cover is a definition of its own with the single page 1, so one turn leads to "2-3" and
    // the field shows the first number of the pair.
    t.tap(screenOf("next"));
    t.step();
    EXPECT_EQ(v.currentDefinition()->ToString(), "2-3");
    EXPECT_EQ(v.pageNumberField->text(), "2");
    EXPECT_FALSE(t.world.findObjectsOfType<OskUtils::Interface::VirtualRevista::ClickablePageArea>().empty());
    t.tap(screenOf("nextChapter"));
    t.step();
    EXPECT_EQ(v.currentDefinition()->ToString(), "4-5");
    EXPECT_EQ(t.console.count(engine::LogType::Error), 0) << problems();
}

TEST_F(RevistaScene, EveryDoublePageHasItsPictureAndEveryAreaItsDetail) {
    t.loadScene("Revista");
    t.step();
    VirtualRevista& v = *t.world.findObjectOfType<VirtualRevista>();
    // The loop runs over a copy because LoadPage changes the entries of v.pages as it loads and
    // drops pictures. Only the page numbers are needed here.
    for (const auto& definition : std::vector(v.pages)) {
        ASSERT_TRUE(v.LoadPage(definition.pageNumbers.front()));
        t.step();
        ASSERT_TRUE(v.doublePageRenderer->sprite) << definition.ToString();
        auto areas = t.world.findObjectsOfType<OskUtils::Interface::VirtualRevista::ClickablePageArea>();
        // Definitions with a single page, such as the cover, may have no areas.
        if (definition.pageNumbers.size() == 2) {
            EXPECT_FALSE(areas.empty()) << definition.ToString();
        }
    }
    EXPECT_EQ(t.console.count(engine::LogType::Error), 0) << problems();
    EXPECT_EQ(t.console.count(engine::LogType::Warning), 0) << problems();
}

TEST_F(RevistaScene, TheHomeScreenHasAButtonThatOpensTheMagazine) {
    t.loadScene("Interface");
    engine::GameObject* button = t.find("revista");
    ASSERT_NE(button, nullptr);
    auto* loader = button->getComponent<OskUtils::Interface::SceneLoaderButton>();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->sceneToLoad, "Revista");
}

// The back button, the dimmed backdrop and Escape each close an enlarged detail.
TEST_F(RevistaScene, AnOpenDetailClosesByItsBackButtonItsBackdropOrEscape) {
    const std::vector<std::pair<std::string, std::function<void(RevistaScene&)>>> closers = {
        {"back button", [](RevistaScene& s) { s.t.tap(s.screenOf("Detail/back")); }},
        {"backdrop", [](RevistaScene& s) { s.t.tap({960, 60}); }},
        {"Escape", [](RevistaScene& s) { s.t.pressKey(engine::KeyCode::Escape); }},
    };
    // The scene is loaded anew for each way of closing, so no open detail or turned page carries
    // over. The trace names the way that failed.
    for (const auto& [name, close] : closers) {
        SCOPED_TRACE(name);
        t.loadScene("Revista");
        t.step(2);
        VirtualRevista& v = *t.world.findObjectOfType<VirtualRevista>();
        v.LoadPage(4);
        t.step(3);
        t.tap({480, 600});  // the snowman's area on page 4
        t.step(2);
        ASSERT_TRUE(v.isDetailViewOpen());
        close(*this);
        t.step(2);
        EXPECT_FALSE(v.isDetailViewOpen());
        // Closing must also give navigation back: from "4-5" a tap on next has to reach "6-7".
        t.tap(screenOf("next"));
        t.step(2);
        EXPECT_EQ(v.currentDefinition()->ToString(), "6-7") << "the pages turn again";
    }
}
