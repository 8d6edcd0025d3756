/*
 * Exercises a floating rocket that slides on physics steps, jumps by force and reports what it
 * touches. A derived class counts the physics steps, so distances are compared with the steps that
 * really ran and not with frames. Arrow events are dispatched straight to the arrow objects and
 * change the direction flags at once, while keys and forces need steps to act. Scenes loaded
 * inside a test are added beside the fixture's own, so its rocket keeps running.
 */
#include "framework/GameUtil/Characters/RocketChar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Scene/ComponentRegistry.h"
#include "framework/Events/MouseEventSystem.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Characters;
using engine::KeyCode;
using OskUtils::Events::MouseEventSystem;
using OskUtils::Events::MouseEventType;

namespace {
// A figure that counts its physics steps, which shows that the step can be taken over.
class CountingRocket : public RocketChar {
public:
    int steps = 0;
    // Passes on the fields of the base class, so that the scene text can set minX, leftArrow and
    // the others on this type.
    static void reflect(engine::Fields<CountingRocket>& f) { f.base<RocketChar>(); }
    void fixedUpdate() override {
        ++steps;
        // Without this call the steps would be counted but the rocket would not slide.
        RocketChar::fixedUpdate();
    }
};
// Lets the scene text below create the class by its name.
REGISTER_COMPONENT(CountingRocket);

// 5 units a second is 0.1 a step; the rocket floats (no gravity) between -1 and 3.
struct Rocket : ::testing::Test {
    TestWorld t;
    engine::GameObject* figure = nullptr;
    CountingRocket* rocket = nullptr;

    Rocket() {
        auto roots = t.loadSceneText(R"({"objects": [
            {"name": "Rocket", "components": [{"type": "Rigidbody2D", "fields": {"gravityScale": 0}}, {"type": "CircleCollider2D"},
                {"type": "CountingRocket", "fields": {"leftArrow": "LeftArrow", "rightArrow": "RightArrow", "minX": -1, "maxX": 3, "horizontalSpeed": 5}}]},
            {"name": "LeftArrow", "active": false, "position": [-6, -4, 0], "components": [{"type": "BoxCollider2D"}]},
            {"name": "RightArrow", "position": [6, -4, 0], "components": [{"type": "BoxCollider2D"}]}]})");
        figure = roots[0];
        rocket = figure->getComponent<CountingRocket>();
        t.step();
    }
    float x() const { return figure->transform().position().x; }
    // The scene text gives the arrows only a collider, so this relies on a MouseEventSystem having
    // been added by the end of the constructor's step.
    void arrow(const std::string& name, MouseEventType type) { t.find(name)->getComponent<MouseEventSystem>()->dispatchMouse(type); }
    // x after holding a key for `frames` frames, and the physics steps that took.
    float slide(KeyCode key, int frames, int& steps) {
        int before = rocket->steps;
        t.keyDown(key);
        t.step(frames);
        t.keyUp(key);
        // Taken before the closing step, so that physics steps run after the release are not
        // counted as movement.
        steps = rocket->steps - before;
        t.step();
        return x();
    }
};
}  // namespace

TEST_F(Rocket, SlidesOnEveryPhysicsStepWhileAKeyIsHeld) {
    EXPECT_TRUE(t.find("LeftArrow")->activeSelf()) << "its arrows are switched on";
    int steps = 0;
    float start = x();
    float after = slide(KeyCode::RightArrow, 12, steps);
    // Twelve frames are 0.2 s, or about ten steps of 0.02 s. The exact number depends on how
    // frames and steps line up, hence the loose bound here and the measured count below.
    EXPECT_GT(steps, 5);
    EXPECT_NEAR(after - start, 0.1f * float(steps), 1e-3);
    start = x();
    after = slide(KeyCode::A, 6, steps);
    EXPECT_NEAR(after - start, -0.1f * float(steps), 1e-3);
    start = x();
    after = slide(KeyCode::D, 6, steps);
    EXPECT_NEAR(after - start, 0.1f * float(steps), 1e-3);
}

TEST_F(Rocket, StaysShortOfItsBoundsAndStandsWhenItMayNotMove) {
    int steps = 0;
    // A step of 0.1 would lead to 3.05, past 3, so the rocket stays at 2.95 and is not moved up to
    // the bound. The left side mirrors this with -1.05.
    figure->transform().setPosition({2.95f, 0, 0});
    EXPECT_NEAR(slide(KeyCode::RightArrow, 12, steps), 2.95f, 1e-4);
    figure->transform().setPosition({-0.95f, 0, 0});
    EXPECT_NEAR(slide(KeyCode::LeftArrow, 12, steps), -0.95f, 1e-4);
    rocket->canMove = false;
    figure->transform().setPosition({0, 0, 0});
    EXPECT_EQ(slide(KeyCode::RightArrow, 12, steps), 0);
}

TEST_F(Rocket, PressingOneArrowWhileTheOtherIsHeldSwitchesDirectionAtOnce) {
    arrow("LeftArrow", MouseEventType::DOWN);
    EXPECT_TRUE(rocket->goLeft);
    // The left arrow has had no UP yet; the new press clears its flag itself, so the two arrows
    // are not held together.
    arrow("RightArrow", MouseEventType::DOWN);
    EXPECT_TRUE(rocket->goRight);
    EXPECT_FALSE(rocket->goLeft);
    arrow("LeftArrow", MouseEventType::UP);
    EXPECT_TRUE(rocket->goRight) << "letting go of the other arrow changes nothing";
    arrow("RightArrow", MouseEventType::CLICK);
    EXPECT_TRUE(rocket->goRight) << "a click is no press";
    arrow("RightArrow", MouseEventType::UP);
    EXPECT_FALSE(rocket->goRight);
}

TEST_F(Rocket, AKeyAndTheOppositeArrowMoveBothWaysInOneStep) {
    // The flag moves it by -0.1 and the key by 0.1 in the same step, which cancel out. The step
    // count then proves that physics ran and the rocket did not merely stand for want of steps.
    rocket->goLeft = true;
    int steps = 0;
    float start = x();
    EXPECT_NEAR(slide(KeyCode::RightArrow, 12, steps), start, 1e-4);
    EXPECT_GT(steps, 5);
    rocket->goLeft = false;
    EXPECT_GT(slide(KeyCode::RightArrow, 12, steps), start + 0.5f);
}

TEST_F(Rocket, AJumpStopsAFallAndPushesTowardsItsTarget) {
    auto* body = figure->getComponent<engine::Rigidbody2D>();
    body->setVelocity({2, -3});
    rocket->addJump();
    EXPECT_EQ(body->velocity(), (engine::Vector2{0, 0})) << "both components";
    t.step(3);
    // The force of 500 acts for one step of 0.02 s, which gives 10 from a standstill.
    EXPECT_NEAR(body->velocity().y, 500 * engine::Time::fixedDeltaTime(), 1e-3);

    // A rise is not stopped first, unlike a fall; it is taken off the force, and here 500 - 1000
    // leaves nothing to push with.
    body->setVelocity({0, 20});
    rocket->addJump();
    t.step(3);
    EXPECT_NEAR(body->velocity().y, 20, 1e-3) << "500 - 20 / 0.02 is below 0: no push";

    // The force is 500 - 4 / 0.02 = 300, which adds 6 in one step and so ends at 10 again.
    body->setVelocity({0, 4});
    rocket->addJump();
    t.step(3);
    EXPECT_NEAR(body->velocity().y, 10, 1e-3) << "rising at 4, it is pushed up to 10";
}

TEST_F(Rocket, ReportsContactsAndTriggerAreasExceptTheExceptedOnes) {
    std::vector<std::string> hits, triggers;
    rocket->RocketCharHit.add([&](RocketChar* sender, engine::Collider2D* other, const engine::Collision2D& c) {
        EXPECT_EQ(sender, rocket);
        EXPECT_EQ(c.collider.get(), other);
        hits.push_back(other->gameObject().name());
    });
    rocket->RocketCharTriggered.add([&](RocketChar* sender, engine::Collider2D* area) {
        EXPECT_EQ(sender, rocket);
        triggers.push_back(area->gameObject().name());
    });
    // ArrowZone mirrors Star on the other side and differs otherwise only in its name, yet it must
    // not be reported. Wall is solid, so it arrives as a hit and not as a trigger.
    t.loadSceneText(R"({"objects": [
        {"name": "Star", "position": [0.5, 0, 0], "components": [{"type": "BoxCollider2D", "fields": {"isTrigger": true}}]},
        {"name": "ArrowZone", "position": [-0.5, 0, 0], "components": [{"type": "BoxCollider2D", "fields": {"isTrigger": true}}]},
        {"name": "Wall", "position": [0.9, 0, 0], "components": [{"type": "BoxCollider2D"}]}]})");
    t.step(3);
    // Comparing whole lists also shows that three frames of contact give one report and not one a
    // frame.
    EXPECT_EQ(triggers, (std::vector<std::string>{"Star"}));
    EXPECT_EQ(hits, (std::vector<std::string>{"Wall"}));
}

TEST_F(Rocket, WithoutItsArrowsItSaysWhichOneIsMissing) {
    // The left arrow names an object that does not exist and the right one is left out; both end
    // in the same kind of error. The fixture's rocket has its arrows, so it adds nothing to the
    // counts.
    t.loadSceneText(R"({"objects": [{"name": "Lone", "components": [{"type": "Rigidbody2D"}, {"type": "RocketChar", "fields": {"leftArrow": "Nowhere"}}]}]})");
    EXPECT_EQ(t.console.count(engine::LogType::Error, "field 'leftArrow' is not set"), 1);
    EXPECT_EQ(t.console.count(engine::LogType::Error, "field 'rightArrow' is not set"), 1);
}
