#include <gtest/gtest.h>

#include "engine/Platform/ProcessState.h"

namespace {
// Every test starts from the process state of a fresh process, world or not, so that
// the tests of one program may run in any order in one process.
class FreshProcessState : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { engine::ProcessState::reset(); }
};
}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Death tests fork a process that has threads (audio, logging): re-run it from the start.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessState);
    return RUN_ALL_TESTS();
}
