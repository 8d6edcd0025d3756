// The engine core's own cost per frame: updates, routines, destroys and copies.
#include <benchmark/benchmark.h>

#include "engine/Core/World.h"
#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"

using namespace engine;

namespace {
struct Mover : Component {
    float speed = 1;
    static void reflect(Fields<Mover>& f) { f.field("speed", &Mover::speed); }
    void update() override { transform().translate({speed * float(Time::deltaTime()), 0, 0}); }
};
REGISTER_COMPONENT(Mover);

struct Ticker : Component {
    int ticks = 0;
    void update() override { ++ticks; }
};
REGISTER_COMPONENT(Ticker);

// The loop has no exit, so each Waiter keeps a timed wait pending for as long as its world is
// stepped.
struct Waiter : Component {
    void start() override { startRoutine(loop()); }
    Routine loop() {
        while (true) co_await waitForSeconds(0.05);
    }
};

// Makes two game objects per count, a bare parent and a child with both components: 200 gives 400
// objects, 200 Movers and 200 routines.
void populate(World& w, int objects) {
    for (int i = 0; i < objects; ++i) {
        GameObject& parent = w.createObject("P" + std::to_string(i));
        GameObject& child = w.createObject("C", &parent.transform());
        child.addComponent<Mover>();
        child.addComponent<Waiter>();
    }
}
}  // namespace

static void FrameWith200MovingObjectsAndRoutines(benchmark::State& state) {
    World w;
    populate(w, 200);
    // An untimed step keeps first-frame work, such as starting the routines, out of the measured
    // loop.
    w.step();
    for (auto _ : state) w.step();
}
BENCHMARK(FrameWith200MovingObjectsAndRoutines);

// Every object of a deep chain asks whether it is active in the hierarchy each frame.
static void FrameWithAChainOf2000NestedObjects(benchmark::State& state) {
    World w;
    Transform* parent = nullptr;
    for (int i = 0; i < 2000; ++i) {
        GameObject& link = w.createObject("L", parent);
        link.addComponent<Ticker>();
        // The next link hangs under this one, so link i has i ancestors: 1999 for the last,
        // 1,999,000 summed over the chain.
        parent = &link.transform();
    }
    w.step();
    for (auto _ : state) w.step();
}
BENCHMARK(FrameWithAChainOf2000NestedObjects);

static void CopyOfATenObjectTemplate(benchmark::State& state) {
    World w;
    GameObject& root = w.createObject("Card");
    root.addComponent<Mover>();
    for (int i = 0; i < 9; ++i) w.createObject("Part", &root.transform()).addComponent<Mover>();
    for (auto _ : state) {
        GameObject& copy = w.instantiate(root);
        // Destroying inside the timed loop keeps the world at ten objects however many iterations
        // run; the figure therefore covers a copy and its removal.
        w.destroyImmediate(copy);
    }
}
BENCHMARK(CopyOfATenObjectTemplate);

int main(int argc, char** argv) {
    Console::setQuiet(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
