/*
 * Checks two components that destroy their own object once its effect is over.
 * ParticleSystemCleaner acts when its particle system has run out of particles, while TweenCleaner
 * acts when something calls dispatchEvent, here a tween's completion or an animation message. The
 * tests hold objects through engine::Ref, which turns false once the object is destroyed, so they
 * can watch an object vanish without touching freed memory.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Render/AnimationMessages.h"
#include "engine/Render/ParticleSystem.h"
#include "engine/Tween/Tweens.h"
#include "framework/Visual/ParticleSystemCleaner.h"
#include "framework/Visual/TweenCleaner.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Visual;

namespace {
// An inactive template of a one-shot burst whose particles live half a second.
const char* burstTemplate = R"({"objects": [{"name": "Burst", "active": false, "components": [
    {"type": "ParticleSystem", "fields": {"duration": 0.2, "startLifetime": [0.5, 0.5],
        "bursts": [{"time": 0, "count": 12}]}},
    {"type": "ParticleSystemCleaner"}]}]})";

// The template is inactive, so its copy has to be switched on before the burst plays.
engine::GameObject& spawn(TestWorld& t, const engine::GameObject& original) {
    engine::GameObject& copy = t.world.instantiate(original);
    copy.setActive(true);
    return copy;
}
}  // namespace

TEST(ParticleSystemCleaner, AnEffectIsGoneOneFrameAfterItsLastParticleDied) {
    TestWorld t;
    engine::GameObject& original = *t.loadSceneText(burstTemplate).at(0);
    engine::Ref<engine::GameObject> kept = original;
    engine::Ref<engine::GameObject> a = spawn(t, original);
    t.step(10);
    // The second copy starts 10 frames after the first, so it must outlive it. This shows that one
    // copy's cleanup does not reach the other or the template.
    engine::Ref<engine::GameObject> b = spawn(t, original);
    engine::Ref<engine::ParticleSystem> ps = a->getComponent<engine::ParticleSystem>();
    // The last frame that began with living particles, and the frame after which it is gone.
    int frame = 0, lastWithParticles = -1;
    // The test on a comes first because ps belongs to it and must not be used once it is gone. The
    // 120 frames keep the loop from running on if nothing is ever cleaned up.
    while (a && frame < 120) {
        if (ps->particleCount() > 0) lastWithParticles = frame;
        t.step();
        ++frame;
    }
    ASSERT_FALSE(a);
    // About 20 of the 30 frames are left when counting starts, as 10 have already been stepped.
    EXPECT_GE(lastWithParticles, 18) << "gone before its particles";  // they live 30 frames
    // frame has moved one past the last step, so a difference of 1 means gone in the very frame
    // the particles died, and 2 means one frame later.
    EXPECT_LE(frame - lastWithParticles, 2);
    EXPECT_TRUE(b) << "the later copy has particles still";
    // Twelve more frames cover the 10 by which the second copy lags.
    t.step(12);
    EXPECT_FALSE(b);
    EXPECT_TRUE(kept) << "the template stays";
}

TEST(ParticleSystemCleaner, AResetDropsOtherHandlersButStillCleansUp) {
    TestWorld t;
    engine::GameObject& original = *t.loadSceneText(burstTemplate).at(0);
    engine::Ref<engine::GameObject> effect = spawn(t, original);
    auto& cleaner = *effect->getComponent<ParticleSystemCleaner>();
    int heard = 0;
    cleaner.ParticleSystemDone.add([&](OskUtils::Events::ParticleSystemEvent&) { ++heard; });
    // Drops the handler added just above, yet the component's own cleanup must survive, or the
    // effect would stay in the world for good.
    cleaner.ResetEvent();
    t.stepSeconds(1);
    EXPECT_EQ(heard, 0);
    EXPECT_FALSE(effect);
}

TEST(TweenCleaner, AnObjectIsGoneAtTheEndOfTheFrameItsTweenCompletes) {
    TestWorld t;
    auto& star = t.world.createObject("Star");
    auto& cleaner = star.addComponent<TweenCleaner>();
    engine::Ref<engine::GameObject> ref = star;
    // Lives on until the end of that frame: later work of the frame still sees it.
    struct Watcher : engine::Component {
        engine::Ref<engine::GameObject> watched;
        std::vector<bool> seenInLateUpdate;
        void lateUpdate() override { seenInLateUpdate.push_back(bool(watched)); }
    };
    auto& watcher = t.world.createObject("Watcher").addComponent<Watcher>();
    watcher.watched = ref;
    // The tween does the cleaning only through this callback; the cleaner does not watch the tween
    // itself.
    engine::Tweens::moveX(star.transform(), 4, 0.5).onComplete([&cleaner] { cleaner.dispatchEvent(); });
    t.stepSeconds(0.49);
    EXPECT_TRUE(ref);
    t.stepUntil([&] { return !ref; }, 5);
    EXPECT_FALSE(ref);
    ASSERT_FALSE(watcher.seenInLateUpdate.empty());
    // The last entry comes from the frame in which the object went. It is true because destruction
    // waits until after lateUpdate.
    EXPECT_TRUE(watcher.seenInLateUpdate.back()) << "destroyed before the frame ended";
}

TEST(TweenCleaner, AnAnimationEventCanEndIt) {
    TestWorld t;
    auto& boom = t.world.createObject("Boom");
    boom.addComponent<TweenCleaner>();
    engine::Ref<engine::GameObject> ref = boom;
    // The message is sent by method name, so dispatchEvent must stay reachable under exactly this
    // text. A true result means that a receiver was found.
    EXPECT_TRUE(engine::AnimationMessages::send(boom, "dispatchEvent"));
    t.step();
    EXPECT_FALSE(ref);
}
