/*
 * Checks a component that passes calls from tweens and animation events on to its handlers as an
 * object, a text or itself. The fixture adds one recording handler to each of the three events, so
 * a test sees what arrived and also that the other events stayed silent. Calls come directly, by
 * method name through AnimationMessages, or from a tween's completion.
 */
#include "framework/Visual/TweenCallbackHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Render/AnimationMessages.h"
#include "engine/Tween/Tweens.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Visual;

namespace {
struct Helper : ::testing::Test {
    TestWorld t;
    // Members are initialised in the order they are declared, so the world must come before the
    // object, and the object before its component.
    engine::GameObject& go = t.world.createObject("Star");
    TweenCallbackHelper& h = go.addComponent<TweenCallbackHelper>();
    std::vector<engine::GameObject*> objects;
    std::vector<std::string> texts;
    std::vector<TweenCallbackHelper*> targets;
    Helper() {
        h.TweenEventObject.add([this](engine::GameObject* o) { objects.push_back(o); });
        h.TweenEventString.add([this](const std::string& s) { texts.push_back(s); });
        h.TweenEventTarget.add([this](TweenCallbackHelper& x) { targets.push_back(&x); });
    }
};
}  // namespace

TEST_F(Helper, PassesTheGivenObjectOrItsOwn) {
    auto& other = t.world.createObject("Other");
    h.dispatchWithObject(&other);
    h.dispatchWithObject(nullptr);
    h.dispatchWithObject();
    // A null object and a missing argument both fall back to the helper's own object.
    EXPECT_EQ(objects, (std::vector<engine::GameObject*>{&other, &go, &go}));
    EXPECT_TRUE(texts.empty());
    EXPECT_TRUE(targets.empty());
}

TEST_F(Helper, PassesTextsAndItself) {
    h.dispatchWithString("gata");
    h.dispatchWithCurrent();
    EXPECT_EQ(texts, std::vector<std::string>{"gata"});
    EXPECT_EQ(targets, std::vector<TweenCallbackHelper*>{&h});
    EXPECT_TRUE(objects.empty());
}

TEST_F(Helper, AnimationEventsAndTweensCallItByName) {
    // The method is found by its name as text, so renaming it in the class compiles but makes
    // send() miss it; the returned true shows that it was found.
    EXPECT_TRUE(engine::AnimationMessages::send(go, "dispatchWithString", "cadru 7"));
    EXPECT_TRUE(engine::AnimationMessages::send(go, "dispatchWithObject"));
    engine::Tweens::moveX(go.transform(), 3, 0.5).onComplete([this] { h.dispatchWithCurrent(); });
    // Stepping 0.6 seconds takes the 0.5 second tween past its end, and the single target recorded
    // shows that completion fired once.
    t.stepSeconds(0.6);
    EXPECT_EQ(texts, std::vector<std::string>{"cadru 7"});
    EXPECT_EQ(objects, std::vector<engine::GameObject*>{&go});
    EXPECT_EQ(targets.size(), 1u);
}

TEST(TweenCallbackHelper, WithoutHandlersNothingHappens) {
    TestWorld t;
    auto& h = t.world.createObject("Lonely").addComponent<TweenCallbackHelper>();
    h.dispatchWithObject();
    h.dispatchWithString("x");
    h.dispatchWithCurrent();
    // An empty console rules out warnings as well as exceptions, so raising an event nobody
    // listens to must stay silent.
    EXPECT_TRUE(t.console.lines().empty());
}
