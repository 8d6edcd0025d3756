/*
 * Checks that the Done event hands its handlers the object the component sits on, both when
 * dispatchEvent is called directly and when an animation message names that method.
 */
#include <gtest/gtest.h>

#include "engine/Render/AnimationMessages.h"
#include "framework/Events/ArbitraryEvent.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace OskUtils::Events;

TEST(ArbitraryEvent, RaisesDoneWithItsObjectAlsoWhenCalledByNameFromAnAnimation) {
    TestWorld tw;
    GameObject& go = tw.world.createObject("Flyer");
    auto& ev = go.addComponent<ArbitraryEvent>();
    ev.dispatchEvent();  // nobody listens yet: nothing happens

    std::vector<GameObject*> done;
    ev.Done.add([&](GameObject& g) { done.push_back(&g); });
    ev.dispatchEvent();
    EXPECT_TRUE(AnimationMessages::send(go, "dispatchEvent"));
    // One entry for each dispatch made after the handler was added; the first dispatch left none.
    EXPECT_EQ(done, (std::vector<GameObject*>{&go, &go}));
}
