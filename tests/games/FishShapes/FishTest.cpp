// One fish of the shapes game, made from the scene's fish template.
#include <gtest/gtest.h>

#include "engine/Core/World.h"
#include "tests/games/FishShapes/FishShapesScene.h"

namespace {

// Each test makes its own fish, so the game's are cleared before the test body runs.
class OneFish : public FishShapesScene {
protected:
    OneFish() { game().clearFish(); }

    // Position and facing are set last, so that they replace what the fish got while being made,
    // including a facing drawn by chance.
    Fish& make(float x, float facing) {
        engine::GameObject* go = game()._fishPrefab->instantiate(t.world);
        Fish& f = *go->getComponent<Fish>();
        f.startRoutine(f.InitFish(0, 0, game()._fishColoredSprites[0]));
        go->transform().setPosition({x, 1, 0});
        go->transform().setLocalScale({facing, 1, 1});
        return f;
    }
};

}  // namespace

TEST_F(OneFish, FishSwimmingLeftAndRightFromTheSameDistanceToTheirEdgesTakeTheSameTime) {
    struct Case {
        float x;
        float facing;
        float target;
    };
    // Facing left (as drawn) it swims to the left edge, mirrored to the right one.
    const Case left{3, 1, -Fish::offScreenX}, right{-3, -1, Fish::offScreenX};
    // The way from 3 to the left edge and from -3 to the right edge is 17 units each; 17 / 5 * 0.5
    // s = 1.7 s.
    Fish& a = make(left.x, left.facing);
    Fish& b = make(right.x, right.facing);
    EXPECT_EQ(a.swimTarget().x, left.target);
    EXPECT_EQ(b.swimTarget().x, right.target);
    EXPECT_FLOAT_EQ(a.swimSeconds(), 1.7f) << "17 units at 5 units per half second";
    EXPECT_FLOAT_EQ(b.swimSeconds(), a.swimSeconds());

    // The fish are destroyed during the test, so their end is read through handles that turn
    // false; a and b must not be used after that.
    engine::Ref<Fish> ra = a, rb = b;
    int gone = 0;
    a.OnFishDestroy.add([&](Fish&) { ++gone; });
    b.OnFishDestroy.add([&](Fish&) { ++gone; });
    a.startRoutine(a.SetColored());
    b.startRoutine(b.SetColored());
    ASSERT_TRUE(t.stepUntil([&] { return gone > 0; }, 400));
    EXPECT_EQ(gone, 2) << "both arrive in the same frame";
    t.step();
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
}

TEST_F(OneFish, AFishTakesTapsAMomentAfterItAppearsAndFacesEitherWay) {
    int facingRight = 0;
    // With forty draws, a fair choice of facing has practically no chance of coming up on one side
    // only.
    for (int i = 0; i < 40; ++i) {
        engine::GameObject* go = game()._fishPrefab->instantiate(t.world);
        Fish& f = *go->getComponent<Fish>();
        f.startRoutine(f.InitFish(1, i % 5, game()._fishColoredSprites[size_t(i % 5)]));
        EXPECT_FALSE(f._canClick);
        EXPECT_EQ(f.CurrentChildIndex(), uint32_t(i % 5));
        EXPECT_EQ(f.GetCurrentShapeIndex(), 1);
        EXPECT_EQ(f.GetCurrentFish()->name(), "fish");
        EXPECT_EQ(f._fishInstance->color.a, 0) << "it fades in";
        facingRight += f.transform().localScale().x < 0;
        t.world.destroy(*go);
    }
    EXPECT_GT(facingRight, 0);
    EXPECT_LT(facingRight, 40);
    Fish& f = make(0, 1);
    // The fade is over by 0.12 s while taps are still refused; they are taken by 0.17 s.
    t.stepSeconds(0.12);
    EXPECT_EQ(f._fishInstance->color.a, 1);
    EXPECT_FALSE(f._canClick);
    t.stepSeconds(0.05);
    EXPECT_TRUE(f._canClick);
}
