#include "engine/Platform/Console.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

using engine::Console;
using engine::LogType;

TEST(ConsoleTest, RemoveListenerWaitsForACallRunningOnAnotherThread) {
    Console::setQuiet(true);
    std::promise<void> entered, release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> callEnded{false};
    int id = Console::addListener([&](const std::string& message, const std::string&, LogType) {
        if (message != "held line") return;
        entered.set_value();
        released.wait();
        callEnded = true;
    });
    std::thread writer([] { Console::log("held line"); });
    entered.get_future().wait();

    std::atomic<bool> removed{false};
    bool endedBeforeRemoval = false;
    std::thread remover([&] {
        Console::removeListener(id);
        endedBeforeRemoval = callEnded;
        removed = true;
    });
    // Gives a removal that does not wait the chance to return early; it cannot make a
    // waiting one fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(removed);
    release.set_value();
    remover.join();
    writer.join();
    EXPECT_TRUE(endedBeforeRemoval);
    Console::setQuiet(false);
}

TEST(ConsoleTest, AListenerCanRemoveItselfAndIsNotCalledAgain) {
    Console::setQuiet(true);
    int calls = 0;
    int id = 0;
    id = Console::addListener([&](const std::string&, const std::string&, LogType) {
        ++calls;
        Console::removeListener(id);
    });
    Console::log("first");
    Console::log("second");
    EXPECT_EQ(calls, 1);
    Console::setQuiet(false);
}

TEST(ConsoleTest, ARemovedListenerIsNotCalledByWritesAlreadyUnderWay) {
    Console::setQuiet(true);
    std::atomic<int> secondCalls{0};
    int second = 0;
    // The first listener removes the second in the middle of one write: that write has
    // already taken its copy of the list, and must still skip the second.
    int first = Console::addListener([&](const std::string&, const std::string&, LogType) { Console::removeListener(second); });
    second = Console::addListener([&](const std::string&, const std::string&, LogType) { ++secondCalls; });
    Console::log("line");
    EXPECT_EQ(secondCalls, 0);
    Console::removeListener(first);
    Console::setQuiet(false);
}

TEST(ConsoleTest, QuietCanBeSwitchedWhileOtherThreadsWrite) {
    std::atomic<int> heard{0};
    int id = Console::addListener([&](const std::string&, const std::string&, LogType) { ++heard; });
    Console::setQuiet(true);
    std::thread writer([] {
        for (int i = 0; i < 100; ++i) Console::log("line from a worker");
    });
    for (int i = 0; i < 100; ++i) Console::setQuiet(true);
    writer.join();
    Console::removeListener(id);
    Console::setQuiet(false);
    // Quiet only stops the printing; every line still reaches the listeners.
    EXPECT_EQ(heard, 100);
}
