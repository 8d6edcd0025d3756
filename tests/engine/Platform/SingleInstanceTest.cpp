/*
 * Checks which start may run when several share a data folder, by calling acquire repeatedly
 * inside this one process. The owner's process id stands in instance.lock, and a later start asks
 * the owner to come forward, which shows up in takeRaiseRequest. The returned object holds the
 * lock while it lives, so the tests keep it in a variable or reset it on purpose.
 */
#include "engine/Platform/SingleInstance.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

using engine::SingleInstance;
namespace fs = std::filesystem;

namespace {
class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("osk-instance-" + std::to_string(getpid()));
        fs::remove_all(dir);
        // Uses up a request left by an earlier test, which would otherwise pass for a new one.
        SingleInstance::takeRaiseRequest();
    }
    void TearDown() override { fs::remove_all(dir); }

    // The signal reaches this process at once, but give it a moment on a busy machine.
    static bool raiseArrives() {
        for (int i = 0; i < 100; ++i) {
            if (SingleInstance::takeRaiseRequest()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    fs::path dir;
};
}  // namespace

TEST_F(SingleInstanceTest, TheFirstStartHoldsTheLockWithItsProcessIdWritten) {
    auto first = SingleInstance::acquire(dir);
    EXPECT_EQ(first->outcome(), SingleInstance::Outcome::First);
    EXPECT_TRUE(first->holdsLock());
    std::ifstream file(dir / "instance.lock");
    pid_t written = 0;
    file >> written;
    EXPECT_EQ(written, getpid());
}

TEST_F(SingleInstanceTest, ASecondStartFindsTheHolderAndAsksItToComeForward) {
    auto first = SingleInstance::acquire(dir);
    auto second = SingleInstance::acquire(dir);
    EXPECT_EQ(second->outcome(), SingleInstance::Outcome::AlreadyRunning);
    EXPECT_FALSE(second->holdsLock());
    // Both starts are in this process, so the holder found is ourselves and the request comes back
    // here.
    EXPECT_EQ(second->otherProcess(), getpid());
    EXPECT_TRUE(raiseArrives());
}

TEST_F(SingleInstanceTest, ALockLeftByACrashedRunIsTakenOver) {
    fs::create_directories(dir);
    std::ofstream(dir / "instance.lock") << "999999\n";  // nobody holds it any more
    auto next = SingleInstance::acquire(dir);
    EXPECT_EQ(next->outcome(), SingleInstance::Outcome::TookOverStale);
    EXPECT_EQ(next->otherProcess(), 999999);
    EXPECT_TRUE(next->holdsLock());
}

TEST_F(SingleInstanceTest, ACleanEndLeavesNothingForTheNextStartToTakeOver) {
    // The first instance ends before the next acquire. If its id still counted as left behind, the
    // outcome would be TookOverStale, as in the test above.
    SingleInstance::acquire(dir).reset();
    auto next = SingleInstance::acquire(dir);
    EXPECT_EQ(next->outcome(), SingleInstance::Outcome::First);
}
