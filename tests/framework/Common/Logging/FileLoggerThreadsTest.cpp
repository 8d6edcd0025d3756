#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <thread>

#include "framework/Common/Logging/File/FileLogger.h"
#include "tests/framework/Common/Logging/LogFolder.h"
#include "tests/support/ConsoleRecorder.h"

using LoggingTest::LogFolder;

using namespace OskUtils::Common::Logging;

TEST(FileLogger, EntriesFromEightThreadsAtOnceNeverInterleave) {
    constexpr int THREADS = 8;
    constexpr int ENTRIES = 150;
    ConsoleRecorder console;
    LogFolder folder;
    FileLogger sink(std::make_unique<DefaultFileWriter>(folder.path.string()));
    // A long payload makes a torn write likely to show.
    const std::string payload(300, '#');
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < ENTRIES; ++i) {
                std::string text = "thread " + std::to_string(t) + " entry " + std::to_string(i) + " " + payload;
                if (i % 2) sink.LogWarning(Tags{"T" + std::to_string(t)}, text);
                else sink.Log(Tags{"T" + std::to_string(t)}, text);
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_TRUE(console.lines().empty());

    std::istringstream text(LogFolder::read(sink.defaultFileWriter().FullFilePath()));
    const std::regex header(R"(\[\d\d-\d\d-\d\d\](\[WARNING\])?\[T(\d)\] thread (\d) entry (\d+) (#+))");
    std::map<int, int> next;
    int entries = 0;
    enum { HEADER, STACK } state = HEADER;
    for (std::string line; std::getline(text, line);) {
        if (state == HEADER) {
            std::smatch m;
            ASSERT_TRUE(std::regex_match(line, m, header)) << "torn entry header: " << line.substr(0, 120);
            int tagThread = std::stoi(m[2]), thread = std::stoi(m[3]), index = std::stoi(m[4]);
            EXPECT_EQ(tagThread, thread);
            EXPECT_EQ(m[1].matched, index % 2 == 1);
            EXPECT_EQ(m[5].length(), long(payload.size()));
            // Each thread's entries keep their order.
            EXPECT_EQ(index, next[thread]++);
            ++entries;
            state = STACK;
        } else if (line.empty()) {
            state = HEADER;
        } else {
            ASSERT_EQ(line.rfind("at ", 0), 0u) << "stray text inside a stack: " << line.substr(0, 120);
        }
    }
    EXPECT_EQ(entries, THREADS * ENTRIES);
    for (int t = 0; t < THREADS; ++t) EXPECT_EQ(next[t], ENTRIES);
}
