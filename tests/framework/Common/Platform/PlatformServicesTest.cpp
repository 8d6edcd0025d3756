/*
 * Checks how the platform layer runs its services on a worker thread and moves through its states.
 * A service that blocks until released lets a test look at the layer in the middle of
 * initializing, and a counting one shows whether a service ran at all. The tests cover a second
 * start during and after a run, a failing service, an empty layer and the destruction of the
 * start-up component.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "framework/Common/Exceptions.h"
#include "framework/Common/Platform/PlatformServices.h"
#include "framework/Interface/Startup/ServicesInit.h"
#include "tests/support/ConsoleRecorder.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Common::Platform;

namespace {
// Far beyond any wait of these tests: a fault fails the test instead of hanging the run.
constexpr auto deadline = std::chrono::seconds(30);

// A service that stays in initialize() until the test lets it go, and counts its runs.
class HeldService : public IPlatformService {
public:
    // An empty text means that initialize() succeeds once released; any other text is thrown as
    // the error.
    explicit HeldService(std::string failure = "") : failure_(std::move(failure)) {}

    std::string name() const override { return "Held"; }
    void initialize() override {
        std::unique_lock lock(lock_);
        // Counted before the wait, so a run that later fails counts too.
        ++runs_;
        entered_ = true;
        changed_.notify_all();
        // Waiting gives up the lock, which lets the test enter release() and waitUntilEntered().
        // The predicate handles a release that came before the wait, as well as spurious wake-ups.
        if (!changed_.wait_for(lock, deadline, [this] { return released_; }))
            throw std::runtime_error("the test never released the service");
        if (!failure_.empty()) throw std::runtime_error(failure_);
    }

    // False when the worker did not come within the deadline.
    [[nodiscard]] bool waitUntilEntered() {
        std::unique_lock lock(lock_);
        return changed_.wait_for(lock, deadline, [this] { return entered_; });
    }
    void release() {
        std::lock_guard lock(lock_);
        released_ = true;
        changed_.notify_all();
    }
    int runs() {
        std::lock_guard lock(lock_);
        return runs_;
    }

private:
    std::string failure_;
    std::mutex lock_;
    std::condition_variable changed_;
    // Neither flag is ever reset, so after one release every later run passes without blocking.
    bool entered_ = false, released_ = false;
    int runs_ = 0;
};

class CountingService : public IPlatformService {
public:
    std::string name() const override { return "Counting"; }
    void initialize() override { ++runs; }
    // Atomic because the worker increments it while the test reads it from its own thread.
    std::atomic<int> runs = 0;
};
}  // namespace

TEST(PlatformServices, PassesThroughInitializingToInitialized) {
    ConsoleRecorder console;
    PlatformServices layer;
    auto held = std::make_shared<HeldService>();
    layer.addService(held);
    EXPECT_EQ(layer.State(), ServicesState::NOT_INITIALIZED);
    layer.InitializeAsync();
    // Only once the worker is inside the service is the state sure to be INITIALIZING; it cannot
    // move on before release().
    ASSERT_TRUE(held->waitUntilEntered());
    EXPECT_EQ(layer.State(), ServicesState::INITIALIZING);
    held->release();
    layer.waitUntilDone();
    EXPECT_EQ(layer.State(), ServicesState::INITIALIZED);
}

TEST(PlatformServices, RefusesASecondStartWhileInitializing) {
    ConsoleRecorder console;
    PlatformServices layer;
    auto held = std::make_shared<HeldService>();
    layer.addService(held);
    layer.InitializeAsync();
    ASSERT_TRUE(held->waitUntilEntered());
    // The refusal is thrown to the caller while the first run goes on undisturbed.
    EXPECT_THROW(layer.InitializeAsync(), OskUtils::Common::InvalidOperationException);
    held->release();
    layer.waitUntilDone();
    EXPECT_EQ(held->runs(), 1);
}

TEST(PlatformServices, AnInitializedLayerIsNotStartedAgain) {
    ConsoleRecorder console;
    PlatformServices layer;
    auto counting = std::make_shared<CountingService>();
    layer.addService(counting);
    layer.InitializeAsync();
    layer.waitUntilDone();
    // After a success a further start is no error, unlike one made while initializing; it just
    // runs nothing.
    layer.InitializeAsync();
    layer.waitUntilDone();
    EXPECT_EQ(layer.State(), ServicesState::INITIALIZED);
    EXPECT_EQ(counting->runs, 1);
}

TEST(PlatformServices, AFailingServiceLeavesTheLayerNotInitializedAndStopsTheRest) {
    ConsoleRecorder console;
    PlatformServices layer;
    auto failing = std::make_shared<HeldService>("no permission");
    auto after = std::make_shared<CountingService>();
    layer.addService(failing);
    layer.addService(after);
    // Released before the start, so the service throws its error at once and the test need not
    // wait for it to enter.
    failing->release();
    layer.InitializeAsync();
    layer.waitUntilDone();
    EXPECT_EQ(layer.State(), ServicesState::NOT_INITIALIZED);
    // It was added after the failing service, so the run has to end before its turn.
    EXPECT_EQ(after->runs, 0);
    EXPECT_EQ(console.count(engine::LogType::Error, "Platform service Held failed to initialize: no permission"), 1);

    // A failed layer may be started again.
    layer.InitializeAsync();
    layer.waitUntilDone();
    EXPECT_EQ(failing->runs(), 2);
}

TEST(PlatformServices, ALayerWithoutServicesInitializes) {
    ConsoleRecorder console;
    PlatformServices layer;
    layer.InitializeAsync();
    layer.waitUntilDone();
    EXPECT_EQ(layer.State(), ServicesState::INITIALIZED);
    EXPECT_EQ(console.count(engine::LogType::Log, "Usage analytics"), 1);
}

// The start-up component goes with the world when the application quits; the worker must
// not outlive it into the end of the process.
TEST(PlatformServices, TheStartUpComponentWaitsForTheWorkerWhenItIsDestroyed) {
    TestWorld t;
    auto held = std::make_shared<HeldService>();
    PlatformServices::Instance().addService(held);
    engine::GameObject& init = t.world.createObject("CONFIG");
    init.addComponent<OskUtils::Interface::ServicesInit>();
    // This step lets the component start the layer.
    t.step();
    ASSERT_TRUE(held->waitUntilEntered());
    std::atomic<bool> released = false;
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Set before the release, so the flag is already true by the time the worker can finish.
        released = true;
        held->release();
    });
    t.world.destroy(init);
    t.step();
    // Checked with EXPECT, since an ASSERT would leave the test past the join, and destroying a
    // joinable thread ends the process.
    EXPECT_TRUE(released) << "the destroy returned before the worker was done";
    EXPECT_NE(PlatformServices::Instance().State(), ServicesState::INITIALIZING);
    releaser.join();
}
