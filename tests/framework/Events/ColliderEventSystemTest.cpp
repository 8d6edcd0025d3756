/*
 * Runs a ball through a trigger and into a solid wall, and compares the contacts that the relay on
 * each of them passes on. The relays write into one shared log, so its order shows the order of
 * the contacts over time. The second test uses the pointer fixture to show that an object whose
 * colliders are switched off lets a tap through to what lies below.
 */
#include <gtest/gtest.h>

#include "engine/Physics/BoxCollider2D.h"
#include "engine/Physics/CircleCollider2D.h"
#include "engine/Physics/Rigidbody2D.h"
#include "framework/Events/ColliderEventSystem.h"
#include "framework/Events/NoCollider.h"
#include "tests/framework/Events/PointerFixture.h"

using namespace engine;
using namespace OskUtils::Events;

namespace {

// Every contact a relay passes on, as "Event Owner<-Other".
void record(ColliderEventSystem& relay, std::vector<std::string>& log) {
    // The handlers live on after this call, so they hold the caller's log by reference and the
    // literal's pointer by value. The log has to outlive the relay's events.
    auto add = [&log](const char* what) {
        return [&log, what](ColliderEventSystem& target, Collider2D* other) {
            log.push_back(std::string(what) + " " + target.gameObject().name() + "<-" + (other ? other->gameObject().name() : "?"));
        };
    };
    relay.TriggerEntered.add(add("TriggerEntered"));
    relay.TriggerExited.add(add("TriggerExited"));
    relay.ColliderEntered.add(add("ColliderEntered"));
    relay.ColliderExited.add(add("ColliderExited"));
}

}  // namespace

TEST(ColliderRelay, PassesTriggerAndCollisionContactsOnWithTheOtherCollider) {
    TestWorld tw;
    std::vector<std::string> log;

    GameObject& gate = tw.world.createObject("Gate");
    gate.addComponent<BoxCollider2D>().isTrigger = true;
    record(gate.addComponent<ColliderEventSystem>(), log);

    GameObject& wall = tw.world.createObject("Wall");
    wall.transform().setPosition({3, 0, 0});
    wall.addComponent<BoxCollider2D>().size = {1, 4};
    record(wall.addComponent<ColliderEventSystem>(), log);

    GameObject& ball = tw.world.createObject("Ball");
    ball.transform().setPosition({-2, 0, 0});
    auto& body = ball.addComponent<Rigidbody2D>();
    // Without gravity the ball flies straight along y = 0. The wall's near face is at x = 2.5, so
    // with radius 0.25 the ball touches it at x = 2.25: 4.25 units at speed 5, or 0.85 s, well
    // within the 120 steps allowed.
    body.setGravityScale(0);
    ball.addComponent<CircleCollider2D>().radius = 0.25f;
    body.setVelocity({5, 0});

    ASSERT_TRUE(tw.stepUntil([&] { return log.size() >= 3; }, 120));
    EXPECT_EQ(log, (std::vector<std::string>{"TriggerEntered Gate<-Ball", "TriggerExited Gate<-Ball", "ColliderEntered Wall<-Ball"}));

    tw.world.destroy(ball);
    tw.step();
    // A destroyed collider still ends its contact: the wall gets an exit that names the ball.
    EXPECT_EQ(log.back(), "ColliderExited Wall<-Ball");
}

TEST_F(PointerTest, NoColliderSwitchesOffEveryColliderOfItsObject) {
    GameObject& go = place({.name = "Decor", .layer = "Layer5"});
    // A second collider beside the box from place. If either stayed on, Decor would take the tap,
    // as its layer number 5 beats 1.
    go.addComponent<CircleCollider2D>();
    place(on("Below", "Layer1", 0));
    go.addComponent<NoCollider>();
    for (Collider2D* c : go.getComponents<Collider2D>()) EXPECT_FALSE(c->enabled());

    tw.step();
    tw.tap(screenOf({0, 0}));
    EXPECT_EQ(heard, (Heard{"Below:DOWN", "Below:UP", "Below:CLICK"}));
}
