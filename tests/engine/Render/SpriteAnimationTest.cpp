/*
 * Runs a four-picture animation in a test world and checks which picture shows, when it stops and
 * which named methods its events call. The fixture puts renderer, probe and animation on one
 * object and starts playing in its constructor, so every test begins with the animation already
 * running. Time reaches it either through world steps of 1/60 s or straight through advance().
 */
#include <gtest/gtest.h>

#include "engine/Render/AnimationMessages.h"
#include "engine/Render/SpriteAnimation.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Scene/ComponentRegistry.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
// Records the named calls that animation events make.
class ExplosionProbe : public Component {
public:
    int done = 0;
    std::vector<std::string> said;
    void dispatchAnimDoneEvent() { ++done; }
    void say(const std::string& what) { said.push_back(what); }
};
REGISTER_ANIMATION_METHOD(ExplosionProbe, dispatchAnimDoneEvent);
REGISTER_ANIMATION_METHOD(ExplosionProbe, say);

class Animation : public ::testing::Test {
protected:
    Animation() {
        for (int i = 0; i < 4; ++i) frames.push_back(Sprite::create(Texture::solid(4, 4, Color::white(), "f" + std::to_string(i))));
        GameObject& go = t.world.createObject("boom");
        renderer = &go.addComponent<SpriteRenderer>();
        probe = &go.addComponent<ExplosionProbe>();
        anim = &go.addComponent<SpriteAnimation>();
        anim->frames = frames;
        anim->frameRate = 10;  // six world frames per picture
        anim->play();
    }
    TestWorld t;
    std::vector<std::shared_ptr<Sprite>> frames;
    SpriteRenderer* renderer;
    ExplosionProbe* probe;
    SpriteAnimation* anim;
};
}  // namespace

TEST_F(Animation, FramesFollowEachOtherAtTheFrameRate) {
    EXPECT_EQ(renderer->sprite, frames[0]);
    t.step(1);   // the first frame lasts no time
    t.step(5);   // 5/60 s
    EXPECT_EQ(anim->currentFrame(), 0);
    t.step(1);   // 6/60 s = 0.1 s
    EXPECT_EQ(anim->currentFrame(), 1);
    EXPECT_EQ(renderer->sprite, frames[1]);
    // 24 timed steps in all make 0.4 s, four pictures of 0.1 s, so the loop is back at picture 0.
    t.step(18);  // 0.4 s: round again
    EXPECT_EQ(anim->currentFrame(), 0);
    EXPECT_TRUE(anim->isPlaying());
}

TEST_F(Animation, AOneShotEndsOnItsLastFrameAndCallsTheNamedMethod) {
    anim->loop = false;
    anim->events = {{3, "dispatchAnimDoneEvent", ""}, {1, "say", "unu"}};
    int finished = 0;
    anim->finished.add([&] { ++finished; });
    anim->play();
    // Four pictures last 0.4 s; running for a whole second shows that the events and the finished
    // callback come once and do not repeat.
    t.stepSeconds(1);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(anim->currentFrame(), 3);
    EXPECT_EQ(renderer->sprite, frames[3]);
    EXPECT_EQ(probe->done, 1);
    EXPECT_EQ(probe->said, std::vector<std::string>{"unu"});
    EXPECT_EQ(finished, 1);
}

TEST_F(Animation, EventsOfSkippedFramesStillFire) {
    anim->events = {{1, "say", "a"}, {2, "say", "b"}};
    // One jump of 0.35 s lands on picture 3 and passes 1 and 2 within a single call, yet their
    // events must fire, in frame order.
    anim->advance(0.35f);
    EXPECT_EQ(probe->said, (std::vector<std::string>{"a", "b"}));
}

TEST_F(Animation, DisablingHoldsThePictureAndEnablingStartsAgain) {
    t.stepSeconds(0.25);
    int held = anim->currentFrame();
    EXPECT_GT(held, 0);
    anim->setEnabled(false);
    // 0.5 s is five pictures, one round and one more, so an animation that kept running would not
    // end on the held picture.
    t.stepSeconds(0.5);
    EXPECT_EQ(anim->currentFrame(), held);
    anim->setEnabled(true);
    EXPECT_EQ(anim->currentFrame(), 0);
}

TEST_F(Animation, AnUnknownMethodNameIsReported) {
    anim->events = {{1, "noSuchMethod", ""}};
    anim->advance(0.1f);
    EXPECT_EQ(t.console.count(LogType::Warning, "noSuchMethod"), 1);
}
