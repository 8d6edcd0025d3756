// A writer process is killed with SIGKILL at random moments while it changes settings;
// after every kill the settings must open with values that were set.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "engine/Platform/Application.h"
#include "engine/Platform/Console.h"
#include "engine/Platform/Preferences.h"
#include "engine/Resources/Resources.h"
#include "framework/Data/SaveDataManager.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Data;
using Clock = std::chrono::steady_clock;

namespace {

constexpr const char* COUNTER = "counter";
constexpr auto TIME_BUDGET = std::chrono::seconds(8);
constexpr int MAX_KILLS = 300;

// The volume written with change i; 0 stands for the default before any change.
float volumeFor(int i) { return i == 0 ? 0.7f : float(i % 997 + 1) / 1000.0f; }

SettingsFileLocation location() { return {"OSK", "settings"}; }

// Reads what the dead writer acknowledged; the last whole number is its last change.
int lastAcknowledged(int fd, int previous) {
    int last = previous, value = 0;
    size_t have = 0;
    char* bytes = reinterpret_cast<char*>(&value);
    for (;;) {
        ssize_t n = read(fd, bytes + have, sizeof value - have);
        if (n <= 0) break;
        have += size_t(n);
        if (have == sizeof value) {
            last = value;
            have = 0;
        }
    }
    return last;
}

bool waitReadable(int fd, int milliseconds) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, milliseconds) > 0;
}

// The writer: a forked copy of the test process that changes settings until it is
// killed, confirming each change on `fd` once both its writes have returned.
[[noreturn]] void runWriter(int fd) {
    SaveDataManager settings(location());
    int counter = 0;
    settings.GetCustom(COUNTER, counter);
    auto giveUp = Clock::now() + std::chrono::seconds(30);  // in case the parent is gone
    for (int i = counter + 1; Clock::now() < giveUp; ++i) {
        settings.SetCustom(COUNTER, i);
        settings.sfxVolume(volumeFor(i));
        if (write(fd, &i, sizeof i) != sizeof i) break;
    }
    _exit(0);
}

}  // namespace

TEST(SettingsCrash, KillsAtRandomMomentsNeverLoseAWriteNorLeaveGarbage) {
    TestWorld t;
    std::mt19937_64 random(testSeed());
    int last = 0;  // the counter and volume known to be on disk
    float lastVolume = volumeFor(0);
    int kills = 0, duringStartUp = 0, acknowledged = 0, inFlightLanded = 0;
    auto deadline = Clock::now() + TIME_BUDGET;
    int firstStarts = 0;
    while (kills < MAX_KILLS && Clock::now() < deadline) {
        // Now and then the writer starts on a device that has no settings yet.
        if (kills == 0 || std::uniform_int_distribution<int>(0, 9)(random) == 0) {
            std::filesystem::remove(t.dataDir / "settings.sav");
            engine::Preferences::deleteKey("settings");
            last = 0;
            lastVolume = volumeFor(0);
            ++firstStarts;
        }
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        engine::Preferences::close();  // the writer opens the database itself
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            runWriter(fds[1]);
        }
        close(fds[1]);

        // One kill in five lands anywhere in the writer's start-up; the others after it
        // got going, a few milliseconds into its stream of changes.
        bool early = std::uniform_int_distribution<int>(0, 4)(random) == 0;
        if (early) {
            std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random)));
        } else {
            waitReadable(fds[0], 5000);
            std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 8000)(random)));
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ++kills;
        int acked = lastAcknowledged(fds[0], last);
        close(fds[0]);
        if (acked == last) ++duringStartUp;
        acknowledged += acked - last;

        // The restart.
        t.console.clear();
        SaveDataManager settings(location());
        int counter = 0;
        bool found = settings.GetCustom(COUNTER, counter);
        float volume = settings.sfxVolume();
        SCOPED_TRACE("kill " + std::to_string(kills) + ", last acknowledged change " + std::to_string(acked));
        if (acked > 0) {
            ASSERT_TRUE(found);
            EXPECT_FALSE(settings.saveFile().IsNewSaveFile());
            EXPECT_FALSE(t.console.contains("Will create new file!"));
        }
        // The state the writer last confirmed, then the change in flight after it: not
        // landed, landed in part (its counter written, its volume not yet) or whole.
        float baseVolume = acked > last ? volumeFor(acked) : lastVolume;
        bool asConfirmed = counter == acked && volume == baseVolume;
        bool nextHalfWay = counter == acked + 1 && volume == baseVolume;
        bool nextWhole = counter == acked + 1 && volume == volumeFor(acked + 1);
        ASSERT_TRUE(asConfirmed || nextHalfWay || nextWhole) << "counter " << counter << ", volume " << volume;
        inFlightLanded += counter == acked + 1;
        EXPECT_EQ(settings.voiceVolume(), 1.0f);
        EXPECT_EQ(settings.saveFile()["VERSION"].asInt(), 10);
        EXPECT_NO_THROW(settings.resolution());
        last = counter;
        lastVolume = volume;
    }
    // However slow the machine, the kills must have hit the writer at work.
    EXPECT_GE(kills, 10);
    EXPECT_GT(acknowledged, 0);
    EXPECT_GT(inFlightLanded, 0);
    std::printf("settings crash test: survived %d kills (%d before the first change, %d with a change in flight that "
                "landed, %d first starts), %d changes acknowledged\n",
                kills, duringStartUp, inFlightLanded, firstStarts, acknowledged);
}
