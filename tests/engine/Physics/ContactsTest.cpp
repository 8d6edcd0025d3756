/*
 * Checks which contact reports objects receive, and on which fixed step. ContactLog components
 * record the reports, and the tests compare the recorded text, whose "@n" is the step count of the
 * receiving log. Reports come either during a physics step or at once when a collider is disabled
 * or its object destroyed. The later tests have handlers that destroy objects or throw, to see
 * that the remaining reports still arrive.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Physics/BoxCollider2D.h"
#include "engine/Physics/CircleCollider2D.h"
#include "engine/Physics/PolygonCollider2D.h"
#include "engine/Physics/Rigidbody2D.h"
#include "tests/engine/Physics/ContactLog.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Makes a solid ball of radius 0.25 without gravity, so its path follows from the velocity alone.
// With zero velocity it stays where it is placed, which the overlap tests rely on.
GameObject& movingBall(TestWorld& tw, Vector2 at, Vector2 velocity) {
    GameObject& ball = tw.world.createObject("Ball");
    ball.transform().setPosition(at);
    auto& rb = ball.addComponent<Rigidbody2D>();
    rb.setGravityScale(0);
    ball.addComponent<CircleCollider2D>().radius = 0.25f;
    rb.setVelocity(velocity);
    return ball;
}

// Steps until the ball's log has counted `steps` fixed steps.
void stepFixed(TestWorld& tw, ContactLog& log, int steps) {
    // A fixed step takes 1.2 frames on average, so three frames per step plus ten is a generous
    // limit that still ends a stuck test. A failed ASSERT leaves only this helper; the caller goes
    // on to its own checks.
    ASSERT_TRUE(tw.stepUntil([&] { return log.step >= steps; }, steps * 3 + 10));
}

// One way to build the trigger. A plain function pointer is enough because the lambdas below
// capture nothing, and the name becomes part of the test's name.
struct TriggerShape {
    const char* name;
    void (*add)(GameObject&);
};

class TriggerCrossing : public testing::TestWithParam<TriggerShape> {};

}  // namespace

// A ball of radius 0.25 crosses a trigger of half-width 0.5 at 0.1 per step from x = -2:
// it first overlaps after step 13 (x = -0.7) and last overlaps after step 27 (x = 0.7).
TEST_P(TriggerCrossing, ReportsEnterAndExitOnTheStepsOfTheOverlap) {
    TestWorld tw;
    GameObject& area = tw.world.createObject("Area");
    GetParam().add(area);
    auto& areaLog = area.addComponent<ContactLog>();
    GameObject& ball = movingBall(tw, {-2, 0}, {5, 0});
    auto& ballLog = ball.addComponent<ContactLog>();

    stepFixed(tw, ballLog, 40);

    // The exit comes on step 28, the first without overlap: x = 0.8 is beyond 0.5 + 0.25 = 0.75.
    // In the same way, step 12 at x = -0.8 is still too early for the enter.
    EXPECT_EQ(ballLog.summary(), (std::vector<std::string>{"trigger enter Area @13", "trigger exit Area @28"}));
    EXPECT_EQ(areaLog.summary(), (std::vector<std::string>{"trigger enter Ball @13", "trigger exit Ball @28"}));
}

// The four shapes have the same half-width of 0.5 along the ball's path, so they share one
// expected result. A new shape has to keep that width at y = 0.
INSTANTIATE_TEST_SUITE_P(
    Shapes, TriggerCrossing,
    testing::Values(TriggerShape{"Circle",
                                 [](GameObject& g) {
                                     auto& c = g.addComponent<CircleCollider2D>();
                                     c.radius = 0.5f;
                                     c.isTrigger = true;
                                 }},
                    TriggerShape{"Box",
                                 [](GameObject& g) {
                                     auto& c = g.addComponent<BoxCollider2D>();
                                     c.size = {1, 1};
                                     c.isTrigger = true;
                                 }},
                    TriggerShape{"Polygon",
                                 [](GameObject& g) {
                                     auto& c = g.addComponent<PolygonCollider2D>();
                                     c.points = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
                                     c.isTrigger = true;
                                 }},
                    TriggerShape{"OffsetBoxOnAScaledObject",
                                 [](GameObject& g) {
                                     // The scale doubles both size and offset: the box becomes 1 ×
                                     // 1 with its centre at y = 0.2, spanning y -0.3 to 0.7. The
                                     // ball's path at y = 0 still meets its flat sides, so the
                                     // steps are the same as for the plain box.
                                     g.transform().setLocalScale({2, 2, 1});
                                     auto& c = g.addComponent<BoxCollider2D>();
                                     c.size = {0.5f, 0.5f};
                                     c.offset = {0, 0.1f};
                                     c.isTrigger = true;
                                 }}),
    [](const testing::TestParamInfo<TriggerShape>& info) { return std::string(info.param.name); });

TEST(Contacts, ASolidLandingReportsTheGroundWithItsContactAndRemovingTheGroundEndsItAtOnce) {
    TestWorld tw;
    GameObject& ground = tw.world.createObject("Ground");
    // The ground's top is at y = 0.5, so the ball of radius 0.5 lands with its centre near y = 1.
    ground.addComponent<BoxCollider2D>().size = {10, 1};
    auto& groundLog = ground.addComponent<ContactLog>();
    GameObject& ball = tw.world.createObject("Ball");
    ball.transform().setPosition({0, 2});
    ball.addComponent<Rigidbody2D>();
    ball.addComponent<CircleCollider2D>().radius = 0.5f;
    auto& ballLog = ball.addComponent<ContactLog>();

    ASSERT_TRUE(tw.stepUntil([&] { return !ballLog.entries.empty(); }, 120));
    ASSERT_EQ(ballLog.summary().size(), 1u);
    // This refers into the entries vector, so it must not be used after a further report is added,
    // as growth may move the elements.
    const auto& hit = ballLog.entries[0];
    EXPECT_EQ(hit.what, "collision enter");
    EXPECT_EQ(hit.other, "Ground");
    EXPECT_EQ(hit.collision.ownCollider.get(), ball.getComponent<Collider2D>());
    EXPECT_EQ(hit.collision.gameObject(), &ground);
    EXPECT_FALSE(hit.collision.rigidbody);  // the ground has no body
    EXPECT_EQ(hit.collision.ownRigidbody.get(), ball.getComponent<Rigidbody2D>());
    // The velocity is that of the other object as seen from the receiver: the ball falls, so the
    // ground's relative y is positive.
    EXPECT_GT(hit.collision.relativeVelocity.y, 1.0f);  // the ground rushes up at the ball
    ASSERT_FALSE(hit.collision.contacts.empty());
    EXPECT_NEAR(hit.collision.contacts[0].normal.x, 0, 1e-4);
    EXPECT_NEAR(hit.collision.contacts[0].normal.y, 1, 1e-4);  // pushes the ball up
    EXPECT_NEAR(hit.collision.contacts[0].point.y, 0.5, 0.05);
    ASSERT_EQ(groundLog.entries.size(), 1u);
    // Each side gets the normal that points towards itself, so the ground sees the opposite sign
    // of what the ball sees.
    EXPECT_NEAR(groundLog.entries[0].collision.contacts[0].normal.y, -1, 1e-4);

    tw.step(90);  // resting on the ground reports nothing more, and the ball falls asleep
    EXPECT_EQ(ballLog.entries.size(), 1u);
    EXPECT_GT(ball.transform().position().y, 0.9f);
    EXPECT_FALSE(ball.getComponent<Rigidbody2D>()->isAwake());

    // The exit is reported inside this call, with no step between, so it carries the log's current
    // step number.
    tw.world.destroyImmediate(ground);
    EXPECT_EQ(ballLog.summary().back(), "collision exit Ground @" + std::to_string(ballLog.step));
    EXPECT_EQ(ballLog.entries.size(), 2u);
    float resting = ball.transform().position().y;
    tw.step(30);
    EXPECT_EQ(ballLog.entries.size(), 2u);
    // The ball was asleep, so losing its support has to wake it. Half a second of free fall covers
    // more than 1 unit, well over the 0.5 asked for.
    EXPECT_LT(ball.transform().position().y, resting - 0.5f);  // falls again
}

TEST(Contacts, DisablingATouchingTriggerReportsTheExitAtOnceAndEnablingItReportsAnEnterOnTheNextStep) {
    TestWorld tw;
    GameObject& area = tw.world.createObject("Area");
    auto& trigger = area.addComponent<CircleCollider2D>();
    trigger.isTrigger = true;
    GameObject& ball = movingBall(tw, {0, 0}, {0, 0});
    auto& log = ball.addComponent<ContactLog>();
    tw.stepUntil([&] { return log.step >= 2; });
    // The two already overlap when physics first runs, so the enter belongs to step 1, and step 2
    // must not repeat it.
    ASSERT_EQ(log.summary(), (std::vector<std::string>{"trigger enter Area @1"}));

    trigger.setEnabled(false);
    // No step runs between the disabling and this check, so the exit has to come from setEnabled
    // itself.
    EXPECT_EQ(log.summary().back(), "trigger exit Area @" + std::to_string(log.step));
    tw.step(10);
    EXPECT_EQ(log.entries.size(), 2u);

    int before = log.step;
    trigger.setEnabled(true);
    // Enabling, unlike disabling, waits for physics to find the overlap again, so one more fixed
    // step is needed.
    tw.stepUntil([&] { return log.step > before; });
    EXPECT_EQ(log.summary().back(), "trigger enter Area @" + std::to_string(before + 1));
}

TEST(Contacts, ATriggerOnAChildReportsToTheChildAndToTheObjectOfItsBody) {
    TestWorld tw;
    GameObject& area = tw.world.createObject("Area");
    area.addComponent<BoxCollider2D>().isTrigger = true;
    GameObject& player = tw.world.createObject("Player");
    player.transform().setPosition({-3, 0});
    auto& rb = player.addComponent<Rigidbody2D>();
    rb.setGravityScale(0);
    auto& bodyLog = player.addComponent<ContactLog>();
    GameObject& feet = tw.world.createObject("Feet", &player.transform());
    feet.addComponent<CircleCollider2D>().radius = 0.2f;
    auto& feetLog = feet.addComponent<ContactLog>();
    rb.setVelocity({10, 0});

    tw.stepSeconds(0.5);
    // The body runs from x = -3 to about 1.8 at 0.2 per step, right through the area. Both logs
    // therefore hold an enter and an exit: the child for its own collider, the player as owner of
    // the body.
    EXPECT_EQ(bodyLog.entries.size(), 2u);
    EXPECT_EQ(feetLog.entries.size(), 2u);
    ASSERT_FALSE(feetLog.entries.empty());
    EXPECT_EQ(feetLog.entries[0].what, "trigger enter");
    EXPECT_EQ(feetLog.entries[0].other, "Area");
}

TEST(Contacts, AStaticTriggerMovedOntoARestingBodyReportsTheEnter) {
    TestWorld tw;
    GameObject& ball = movingBall(tw, {0, 0}, {0, 0});
    auto& log = ball.addComponent<ContactLog>();
    GameObject& area = tw.world.createObject("Area");
    area.transform().setPosition({5, 0});
    area.addComponent<BoxCollider2D>().isTrigger = true;
    tw.stepSeconds(2);  // long enough for the ball to fall asleep
    EXPECT_FALSE(ball.getComponent<Rigidbody2D>()->isAwake());
    EXPECT_TRUE(log.entries.empty());

    // The area now spans x -0.2 to 0.8 and covers the ball. Neither object has an awake body to
    // drive the check, so the moved transform alone has to bring about the contact.
    area.transform().setPosition({0.3f, 0});
    int before = log.step;
    tw.stepUntil([&] { return log.step > before; });
    EXPECT_EQ(log.summary(), (std::vector<std::string>{"trigger enter Area @" + std::to_string(before + 1)}));
}

TEST(Contacts, AHandlerThatDestroysTheOtherObjectEndsTheDispatchCleanly) {
    // Destroys the other object in the middle of the dispatch, while reports for the remaining
    // balls of the same step may still be waiting.
    struct Eater : Component, ContactReceiver2D {
        int eaten = 0;
        void onTriggerEnter2D(Collider2D& other) override {
            ++eaten;
            world().destroyImmediate(other.gameObject());
        }
    };
    TestWorld tw;
    GameObject& mouth = tw.world.createObject("Mouth");
    mouth.addComponent<CircleCollider2D>().isTrigger = true;
    auto& eater = mouth.addComponent<Eater>();
    // The balls sit at y = 0, 0.1 and 0.2, within the trigger's default radius of 0.5, so they are
    // all due for an enter together.
    for (int i = 0; i < 3; ++i) movingBall(tw, {0, 0.1f * float(i)}, {0, 0});
    tw.step(5);
    // Exactly 3 means that no ball was skipped after an earlier one vanished, and none was
    // reported again after its destruction.
    EXPECT_EQ(eater.eaten, 3);
    EXPECT_EQ(tw.find("Ball"), nullptr);
}

TEST(Contacts, AThrowingHandlerIsOneExceptionLineAndTheOthersStillHear) {
    struct Thrower : Component, ContactReceiver2D {
        void onTriggerEnter2D(Collider2D&) override { throw std::runtime_error("boom"); }
    };
    TestWorld tw;
    GameObject& area = tw.world.createObject("Area");
    area.addComponent<CircleCollider2D>().isTrigger = true;
    // The thrower is added before the log, so the log's entry shows that an exception in one
    // receiver does not keep the report from another on the same object.
    area.addComponent<Thrower>();
    auto& areaLog = area.addComponent<ContactLog>();
    movingBall(tw, {0, 0}, {0, 0});
    tw.step(5);
    EXPECT_EQ(tw.console.count(LogType::Exception, "in Area"), 1);
    EXPECT_EQ(tw.console.count(LogType::Exception, "boom"), 1);
    EXPECT_EQ(areaLog.entries.size(), 1u);
}
