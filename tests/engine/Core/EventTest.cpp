/*
 * Exercises an event whose handlers run in order, and whose list may change, lose an owner or be
 * destroyed while handlers are being called. Handlers record what ran, and the checks compare that
 * record after one or two dispatches.
 */
#include <gtest/gtest.h>

#include "engine/Core/Event.h"
#include "tests/support/TestWorld.h"

using namespace engine;

TEST(Events, HandlersRunInTheOrderTheyWereAdded) {
    Event<int> e;
    std::vector<int> seen;
    e.add([&](int v) { seen.push_back(v * 1); });
    e.add([&](int v) { seen.push_back(v * 10); });
    e.invoke(2);
    EXPECT_EQ(seen, (std::vector<int>{2, 20}));
}

TEST(Events, ChangesDuringADispatchAreSafe) {
    Event<> e;
    std::vector<std::string> seen;
    // Declared ahead of the first handler, which captures it by reference and reads it only at
    // dispatch, when the real subscription has been stored.
    Subscription second = 0;
    e.add([&] {
        seen.push_back("first");
        e.remove(second);
        e.add([&] { seen.push_back("added"); });
    });
    second = e.add([&] { seen.push_back("second"); });
    e.invoke();
    EXPECT_EQ(seen, (std::vector<std::string>{"first"}));
    seen.clear();
    e.invoke();
    EXPECT_EQ(seen[0], "first");
    // This dispatch adds one more handler again, so only the first two entries are checked.
    EXPECT_EQ(seen[1], "added");
}

TEST(Events, AHandlerOwnedByAnObjectGoesWithIt) {
    TestWorld t;
    Event<> e;
    int calls = 0;
    GameObject& owner = t.world.createObject("Owner");
    e.add(owner, [&] { ++calls; });
    e.invoke();
    t.world.destroyImmediate(owner);
    e.invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(e.count(), 0u);
}

TEST(Events, AHandlerMayDestroyWhatOwnsTheEvent) {
    TestWorld t;
    struct Owner : Component {
        Event<> clicked;
    };
    GameObject& go = t.world.createObject("Button");
    Owner& owner = go.addComponent<Owner>();
    int later = 0;
    // Destroying the object also destroys the event whose invoke is still running, so invoke must
    // not touch its own members once this handler returns.
    owner.clicked.add([&] { t.world.destroyImmediate(go); });
    owner.clicked.add([&] { ++later; });
    owner.clicked.invoke();
    EXPECT_EQ(t.world.find("Button"), nullptr);
    EXPECT_EQ(later, 0) << "the rest of a dead event is not called";
}
