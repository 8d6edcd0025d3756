/*
 * Runs the built application headless under strace for up to 30 seconds, then reads the trace back
 * to see whom it contacted. IPv4 and IPv6 addresses go into one set, and the trace lines with an
 * address outside loopback into another. The test wants the first set filled and the second empty.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {
bool isLoopback(const std::string& address) { return address.rfind("127.", 0) == 0 || address == "::1"; }
}  // namespace

// Every connect and every addressed send of a 30-second headless run, from a syscall
// trace: the start-up's probes, the online-log permission and the version check among them.
TEST(NetworkSilence, ThirtySecondsOfTheApplicationReachNothingBeyondLoopback) {
    fs::path dir = fs::temp_directory_path() / ("osk-silence-" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::path trace = dir / "trace.txt";
    // With -f strace follows threads and child processes too. The exit code is not looked at,
    // because timeout returns 124 when it had to end the run.
    std::string command = "timeout -s TERM 30 strace -f -qq -e trace=connect,sendto,sendmsg -o " + trace.string() + " " +
                          OSK_APP_PATH + " --headless --data-dir " + (dir / "data").string() + " >/dev/null 2>&1";
    std::system(command.c_str());
    std::ifstream in(trace);
    ASSERT_TRUE(in) << "no trace was written";
    // Group 1 holds an IPv4 address, group 2 an IPv6 one. Calls on Unix sockets match neither.
    const std::regex inet(R"re(inet_addr\("([^"]+)"\)|inet_pton\(AF_INET6, "([^"]+)")re");
    std::set<std::string> seen, outside;
    for (std::string line; std::getline(in, line);) {
        for (std::sregex_iterator it(line.begin(), line.end(), inet), end; it != end; ++it) {
            std::string address = (*it)[1].matched ? (*it)[1].str() : (*it)[2].str();
            seen.insert(address);
            if (!isLoopback(address)) outside.insert(line);
        }
    }
    EXPECT_FALSE(seen.empty()) << "the run made no network call at all; the trace may be broken";
    for (const std::string& line : outside) ADD_FAILURE() << "reached outside loopback: " << line;
    fs::remove_all(dir);
}
