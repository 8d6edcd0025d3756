// The cost of 2D physics and tweens in a busy scene: steps, queries, tweens per frame.
#include <benchmark/benchmark.h>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Physics/BoxCollider2D.h"
#include "engine/Physics/CircleCollider2D.h"
#include "engine/Physics/Physics2D.h"
#include "engine/Physics/PhysicsWorld2D.h"
#include "engine/Physics/Rigidbody2D.h"
#include "engine/Platform/Console.h"
#include "engine/Tween/Tweens.h"

using namespace engine;

namespace {

// A board of 200 static cells (triggers), 50 balls falling onto a floor.
void buildBoard(World& w) {
    for (int i = 0; i < 200; ++i) {
        GameObject& cell = w.createObject("Cell");
        // Column is i % 20 and row is i / 20 in integer division: cell 47 is column 7, row 2, at
        // (-3, 0).
        cell.transform().setPosition({float(i % 20) - 10, float(i / 20) - 2});
        auto& box = cell.addComponent<BoxCollider2D>();
        box.size = {0.9f, 0.9f};
        box.isTrigger = true;
    }
    GameObject& floor = w.createObject("Floor");
    floor.transform().setPosition({0, -4});
    floor.addComponent<BoxCollider2D>().size = {30, 1};
    for (int i = 0; i < 50; ++i) {
        GameObject& ball = w.createObject("Ball");
        // Five rows of ten, from y = 6 up to y = 10: ball 23 starts at (-2, 8).
        ball.transform().setPosition({float(i % 10) - 5, 6 + float(i / 10)});
        ball.addComponent<Rigidbody2D>();
        ball.addComponent<CircleCollider2D>().radius = 0.3f;
    }
}

}  // namespace

static void FixedStepOf200CellsAnd50Balls(benchmark::State& state) {
    World w;
    buildBoard(w);
    PhysicsWorld2D& physics = PhysicsWorld2D::of(w);
    // The board is not rebuilt between iterations, so the balls' motion carries on from step to
    // step; 50 iterations simulate one second.
    for (auto _ : state) physics.fixedStep(0.02);
}
BENCHMARK(FixedStepOf200CellsAnd50Balls);

static void PointerRaycastOnTheBoard(benchmark::State& state) {
    World w;
    buildBoard(w);
    // Stepped once and then left still, so each query meets the same positions.
    PhysicsWorld2D::of(w).fixedStep(0.02);
    // A zero direction makes this a query at one point, which lies inside the cell centred on (0,
    // 0).
    for (auto _ : state) benchmark::DoNotOptimize(Physics2D::raycastAll({0.1f, 0.1f}, {0, 0}));
}
BENCHMARK(PointerRaycastOnTheBoard);

static void FrameWith300RunningTweens(benchmark::State& state) {
    World w;
    for (int i = 0; i < 100; ++i) {
        GameObject& go = w.createObject("Tweened");
        // Three tweens on each of 100 objects make the 300; looping with -1 keeps them running
        // however many frames are measured.
        Tweens::move(go.transform(), {5, 5, 0}, 2).setLoops(-1, LoopType::Yoyo);
        Tweens::scale(go.transform(), 2, 1).setLoops(-1, LoopType::Yoyo);
        Tweens::shakeRotation(go.transform(), 0.5, {0, 0, 10}).setLoops(-1);
    }
    // The first frame of the new tweens stays outside the timing.
    w.step();
    for (auto _ : state) w.step();
}
BENCHMARK(FrameWith300RunningTweens);

int main(int argc, char** argv) {
    Console::setQuiet(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
