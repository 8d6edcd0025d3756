/*
 * Checks that an object reads as active only while its own flag and those of its ancestors are all
 * on, however the tree changes. Flags and parents of a chain are changed between questions, so an
 * answer kept from before a change would show up as wrong. The last two tests cover a very deep
 * chain and a flag that comes from scene data.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Core/World.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
// A chain of `n` objects, each the child of the one before.
std::vector<GameObject*> chain(World& w, int n) {
    std::vector<GameObject*> links;
    Transform* parent = nullptr;
    for (int i = 0; i < n; ++i) {
        links.push_back(&w.createObject("L" + std::to_string(i), parent));
        parent = &links.back()->transform();
    }
    return links;
}

std::vector<bool> activity(const std::vector<GameObject*>& links) {
    std::vector<bool> out;
    for (GameObject* go : links) out.push_back(go->activeInHierarchy());
    return out;
}
}  // namespace

TEST(ActiveInHierarchy, FollowsEveryChangeOfAnAncestorsFlagOrParent) {
    TestWorld t;
    auto links = chain(t.world, 5);
    GameObject& other = t.world.createObject("Other");
    EXPECT_EQ(activity(links), (std::vector<bool>{true, true, true, true, true}));
    links[2]->setActive(false);
    EXPECT_EQ(activity(links), (std::vector<bool>{true, true, false, false, false}));
    links[4]->transform().setParent(&other.transform());
    EXPECT_TRUE(links[4]->activeInHierarchy()) << "moved out from under the inactive one";
    other.setActive(false);
    EXPECT_FALSE(links[4]->activeInHierarchy());
    // Link 3 leaves the inactive link 2 and becomes a root, so from here only its own flag counts.
    links[3]->transform().setParent(nullptr);
    EXPECT_TRUE(links[3]->activeInHierarchy());
    links[2]->setActive(true);
    links[0]->setActive(false);
    // Links 1 and 2 are off through link 0, link 3 is a root, and link 4 still hangs under the
    // inactive Other.
    EXPECT_EQ(activity(links), (std::vector<bool>{false, false, false, true, false}));
    GameObject& fresh = t.world.createObject("Fresh", &links[1]->transform());
    EXPECT_FALSE(fresh.activeInHierarchy()) << "a new child of an inactive object";
    links[0]->setActive(true);
    EXPECT_TRUE(fresh.activeInHierarchy());
}

TEST(ActiveInHierarchy, ADeepChainAskedFromTheBottomGetsEveryAnswerRight) {
    TestWorld t;
    auto links = chain(t.world, 20000);
    links[10000]->setActive(false);
    // The deepest object is asked first, 19999 levels below the root, before the test has asked
    // any object above it. Link 10000 is itself off, so the answers turn true at 9999.
    for (int i = 19999; i >= 0; --i) EXPECT_EQ(links[size_t(i)]->activeInHierarchy(), i < 10000) << i;
    t.step(2);
}

TEST(ActiveInHierarchy, ASceneObjectMadeInactiveByItsDataStaysSoWithItsChildren) {
    TestWorld t;
    t.loadSceneText(R"({"objects": [{"name": "A", "children": [{"name": "B", "active": false, "children": [{"name": "C"}]}]}]})");
    GameObject* a = t.find("A");
    ASSERT_NE(a, nullptr);
    Transform* c = a->transform().find("B/C");
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_FALSE(c->gameObject().activeInHierarchy());
}
