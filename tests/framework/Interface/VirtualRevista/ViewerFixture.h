/*
 * Sets up a small magazine in a temporary folder and a scene with a viewer that shows it, for the
 * tests of the viewer and of its areas. makeMagazineContent writes the pictures, viewerScene
 * writes the scene text, and ViewerFixture owns the folder and the world that uses it. A test
 * calls build, may then change the viewer's fields, and calls start before it sends events or
 * types a page number. The page numbers in the scene text and the picture names in the folder have
 * to stay in step.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Core/World.h"
#include "engine/Scene/Scene.h"
#include "framework/Events/MouseEventSystem.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "framework/Interface/VirtualRevista/VirtualRevista.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;

// A small content folder of its own: double pages 0-1 … 20-21, a few details, the area
// rectangle; pictures are tiny SVGs.
inline fs::path makeMagazineContent() {
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer. Each call
    // gives a new folder, which keeps tests apart.
    std::string tmpl = (fs::temp_directory_path() / "osk-revista-XXXXXX").string();
    fs::path root = mkdtemp(tmpl.data());
    auto write = [&](const std::string& rel, const std::string& text) {
        fs::path p = root / "Resources" / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    };
    const std::string svg = R"(<svg width="40" height="20"><rect width="40" height="20" fill="#F00"/></svg>)";
    for (int n = 0; n <= 20; n += 2) write("Pages/" + std::to_string(n) + "-" + std::to_string(n + 1) + ".svg", svg);
    // Spread 2-3 has details for three of its four regions: 3_2 is left out on purpose of the
    // tests that need a region without one. Adding it would break them.
    for (const char* d : {"2_1", "2_2", "3_1", "8_1"}) write(std::string("Details/") + d + ".svg", svg);
    write("Draw/rect.svg", R"(<svg width="1920" height="1080"><rect width="1920" height="1080" fill="#FFF"/></svg>)");
    return root;
}

// The viewer in a scene with every control it knows, all of them scene objects except
// the number field and the contents panel (UI).
inline std::string viewerScene() {
    std::string pages;
    // Gives the same eleven pairs as the pictures, from [0,1] to [20,21]. The comma goes before
    // each entry but the first, so the list stays valid JSON.
    for (int n = 0; n <= 20; n += 2)
        pages += std::string(pages.empty() ? "" : ",") + "{\"pageNumbers\": [" + std::to_string(n) + "," + std::to_string(n + 1) + "]}";
    // The text ends with a comma, so another object must follow each control; after the last one
    // that is Preview.
    auto control = [](const std::string& name, float x) {
        return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) +
               R"(, -4, 0], "components": [{"type": "BoxCollider2D"}]},)";
    };
    // Fields refer to objects by their path from the root, such as Bar/Field/Text, so a renamed
    // object needs its fields changed too. The order of pageColliders sets the region numbers: R0
    // and R1 stand for the details of the left page, R2 and R3 for those of the right. Detail and
    // Content start inactive and cannot be found until they are opened.
    return R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
      {"name": "DoublePage", "components": [{"type": "SpriteRenderer"}]},
      {"name": "R0", "position": [-6, 2, 0], "components": [{"type": "BoxCollider2D"}]},
      {"name": "R1", "position": [-2, 2, 0], "components": [{"type": "BoxCollider2D"}]},
      {"name": "R2", "position": [2, 2, 0], "components": [{"type": "BoxCollider2D"}]},
      {"name": "R3", "position": [6, 2, 0], "components": [{"type": "BoxCollider2D"}]},
      )" + control("next", 4) + control("prev", -4) + control("nextChapter", 6) + control("prevChapter", -6) +
           control("open", 8) + R"(
      {"name": "Preview", "children": [{"name": "Image", "components": [{"type": "SpriteRenderer"}]}]},
      {"name": "Detail", "active": false, "children": [
        {"name": "Image", "components": [{"type": "SpriteRenderer"}]},
        {"name": "back", "components": [{"type": "BoxCollider2D"}]}]},
      {"name": "Bar", "components": [{"type": "Canvas"}], "children": [
        {"name": "Field", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [200, 100]}}, {"type": "Image"},
           {"type": "InputField", "fields": {"textComponent": "Bar/Field/Text"}}],
         "children": [{"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]},
      {"name": "Content", "active": false, "components": [{"type": "Canvas"}], "children": [
        {"name": "Chapter1", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
           {"type": "ContentButton", "fields": {"chapterPageIndex": 10}}]},
        {"name": "Close", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}]},
      {"name": "REVISTA", "components": [{"type": "VirtualRevista", "fields": {
        "pageColliders": ["R0", "R1", "R2", "R3"], "doublePageRenderer": "DoublePage", "previewImage": "Preview/Image",
        "pages": [)" + pages + R"(], "pageNumberField": "Bar/Field",
        "nextBtn": ["next"], "prevBtn": ["prev"], "nextChapterBtns": ["nextChapter"], "prevChapterBtns": ["prevChapter"],
        "previewFrame": "Preview", "chapterPageNumbers": [2, 10, 18],
        "content": "Content", "contentButtons": ["Content/Chapter1"], "contentCloseButton": "Content/Close", "contentOpenButton": "open",
        "detailViewHolder": "Detail", "detailView": "Detail/Image", "detailViewBackButton": "Detail/back",
        "doubleLocationInResources": "Pages/", "detailLocationInResources": "Details/"}}]}
    ]})";
}

struct ViewerFixture : ::testing::Test {
    // The order of the members matters: they are initialized as declared, the world needs the
    // folder, and the reference needs the world.
    fs::path root = makeMagazineContent();
    std::unique_ptr<TestWorld> world;
    TestWorld& t;
    OskUtils::Interface::VirtualRevista::VirtualRevista* v = nullptr;

    ViewerFixture() : world(std::make_unique<TestWorld>(root)), t(*world) {}
    ~ViewerFixture() override {
        // The world goes first, so that nothing in it still uses the folder when that is deleted.
        // The error code keeps a failed removal from throwing out of the destructor.
        world.reset();
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // Builds the scene; `extra` objects go in too. The viewer starts on the next step.
    void build(const std::string& scene = viewerScene()) {
        t.loadSceneText(scene);
        v = t.find("REVISTA")->getComponent<OskUtils::Interface::VirtualRevista::VirtualRevista>();
        ASSERT_NE(v, nullptr);
    }
    void start() { t.step(); }

    // Skips the pointer and its hit test, so overlap and position play no part. The object must be
    // active and have its MouseEventSystem; the scene text lists none, so events are sent only
    // after start.
    void send(const std::string& object, OskUtils::Events::MouseEventType type) {
        t.find(object)->getComponent<OskUtils::Events::MouseEventSystem>()->dispatchMouse(type);
    }
    engine::InputField& field() { return *v->pageNumberField; }
    // Acts like a user who replaces the text and confirms it. Without clearing, typing 7 after 12
    // would give 127.
    void type(const std::string& text) {
        field().activateInputField();
        field().setText("");
        field().typeText(text);
        field().submit();
    }
    // Empty as long as the viewer has no current definition, so a comparison fails plainly instead
    // of crashing.
    std::string shownPage() const {
        auto* d = v->currentDefinition();
        return d ? d->ToString() : "";
    }
};
