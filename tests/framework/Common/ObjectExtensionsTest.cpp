/*
 * Checks the helpers for game objects: getting a component or adding it when missing, colouring a
 * sprite with all its descendants, and listing direct children. Small scenes written as JSON
 * supply trees with inactive parts.
 */
#include "framework/Common/ObjectExtensions.h"

#include <gtest/gtest.h>

#include "engine/Render/SpriteRenderer.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Common;

namespace {
struct Marker : engine::Component {
    int value = 0;
};
}  // namespace

TEST(GetOrAddComponent, AddsOnlyWhenTheObjectHasNone) {
    TestWorld t;
    auto& go = t.world.createObject("Thing");
    Marker& added = GetOrAddComponent<Marker>(go);
    added.value = 7;
    // Equal addresses show that the existing component came back and not a fresh copy with the
    // same value.
    EXPECT_EQ(&GetOrAddComponent<Marker>(go), &added);
    EXPECT_EQ(&GetOrAddComponent<Marker>(go.transform()), &added);
    EXPECT_EQ(go.getComponents<Marker>().size(), 1u);
}

TEST(SetColorWithChildren, ColoursTheWholeTreeInactivePartsIncluded) {
    TestWorld t;
    // A is inactive itself, while Deep is inactive only through A. Other is a second root, so it
    // must stay out of the colouring.
    t.loadSceneText(R"({"objects": [{"name": "Root", "components": [{"type": "SpriteRenderer"}], "children": [
        {"name": "A", "active": false, "components": [{"type": "SpriteRenderer"}],
         "children": [{"name": "Deep", "components": [{"type": "SpriteRenderer"}]}]},
        {"name": "B", "components": [{"type": "SpriteRenderer"}]}]},
      {"name": "Other", "components": [{"type": "SpriteRenderer"}]}]})");
    const engine::Color green{0, 1, 0, 0.5f};
    SetColorWithChildren(*t.find("Root")->getComponent<engine::SpriteRenderer>(), green);
    for (const char* path : {"Root", "Root/A", "Root/A/Deep", "Root/B"})
        EXPECT_EQ(t.find(path)->getComponent<engine::SpriteRenderer>()->color, green) << path;
    EXPECT_EQ(t.find("Other")->getComponent<engine::SpriteRenderer>()->color, engine::Color::white());
}

TEST(GetChildren, GivesTheDirectChildrenInOrder) {
    TestWorld t;
    t.loadSceneText(R"({"objects": [{"name": "Root", "children": [
        {"name": "A", "children": [{"name": "Deep"}]}, {"name": "B", "active": false}, {"name": "C"}]}]})");
    // Inactive B counts as a child; Deep, a grandchild, does not.
    auto children = getChildren(*t.find("Root"));
    // Stops the test before the indexing below could run past a shorter list.
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0]->name(), "A");
    EXPECT_EQ(children[1]->name(), "B");
    EXPECT_EQ(children[2]->name(), "C");
}
