#include "framework/Data/API/CurlHelper.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/NetworkContent.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Data::API;
namespace fs = std::filesystem;

namespace {
struct Heard {
    std::vector<int> percents;
    std::vector<std::string> etas;
};

void listen(CurlHelper& curl, Heard& heard) {
    curl.Progress.add([&heard](CurlHelper&, int p) { heard.percents.push_back(p); });
    curl.ETAChanged.add([&heard](CurlHelper&, const std::string& eta) { heard.etas.push_back(eta); });
}

class Downloads : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "osk-curl-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        content = std::make_unique<NetworkContent>(nlohmann::json{{"downloadBase", server.url("/updates/")}});
        world = std::make_unique<TestWorld>(content->root());
    }
    void TearDown() override {
        unsetenv(CurlHelper::CURL_PATH_ENV);
        world.reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    // A stand-in for the tool: writes `meter` to its error output, then exits with `code`.
    void fakeTool(const std::string& script) {
        fs::path tool = folder / "fake-curl";
        std::ofstream(tool) << "#!/bin/sh\n" << script << "\n";
        chmod(tool.c_str(), 0755);
        setenv(CurlHelper::CURL_PATH_ENV, tool.c_str(), 1);
    }
    CurlState runToEnd(CurlHelper& curl) {
        curl.Download(server.url("/updates/p.deb"), folder / "in" / "p.deb", true);
        EXPECT_TRUE(world->stepUntilWithin([&] { return !curl.IsBusy(); }, 20));
        return curl.State();
    }

    LoopbackHttpServer server;
    fs::path folder;
    std::unique_ptr<NetworkContent> content;
    std::unique_ptr<TestWorld> world;
};
}  // namespace

TEST(CurlProgress, ReadsThePercentageAndTheTimeLeftOfAMeterLine) {
    TestWorld t;
    struct Case {
        std::string line;
        std::vector<int> percents;
        std::vector<std::string> etas;
    };
    const Case cases[] = {
        {" 45  100M   45 45.0M    0     0  10.0M      0  0:00:10  0:00:04  0:00:06 10.0M", {45}, {"0:00:06"}},
        {"45.3 100M   45 45.0M    0     0  10.0M      0  0:00:10  0:00:04  0:00:06 10.0M", {}, {"0:00:06"}},
        {"45", {45}, {}},
        {"0  100M    0     0    0     0      0      0 --:--:-- --:--:-- --:--:--     0", {}, {}},
        {"  % Total    % Received % Xferd  Average Speed   Time    Time     Time  Current", {}, {}},
        {"", {}, {}},
        {"12 a b c d e f g h i 123:00:00", {12}, {}},
    };
    for (const Case& c : cases) {
        CurlHelper curl;
        Heard heard;
        listen(curl, heard);
        curl.ParseProgressLine(c.line);
        EXPECT_EQ(heard.percents, c.percents) << c.line;
        EXPECT_EQ(heard.etas, c.etas) << c.line;
    }
}

TEST(CurlArguments, ResumeRetryFailOnErrorsAndKeepVerificationOn) {
    std::vector<std::string> args = CurlHelper::Arguments("https://files.osk.test/p.deb", "/tmp/a b/p.deb");
    EXPECT_EQ(args, (std::vector<std::string>{"-q", "--proto", "=http,https", "--noproxy", "*", "-C", "-", "--retry", "3",
                                              "--retry-delay", "0", "-f", "https://files.osk.test/p.deb", "-o",
                                              "/tmp/a b/p.deb"}));
    for (const std::string& a : args) EXPECT_TRUE(a != "-k" && a != "--insecure");
}

TEST(CurlArguments, TheDeadlineTheLargestFileAndTheStallLimitComeFromTheProduct) {
    NetworkContent content(nlohmann::json{{"downloadTimeoutMs", 1500}, {"maxDownloadBytes", 4096}});
    TestWorld t(content.root());
    EXPECT_EQ(CurlHelper::LimitArguments(RequestLimits::fromProduct()),
              (std::vector<std::string>{"--max-filesize", "4096", "--max-time", "2", "--retry-max-time", "2", "--speed-limit",
                                        "1", "--speed-time", "60"}));
    EXPECT_EQ(CurlHelper::LimitArguments(RequestLimits{}),
              (std::vector<std::string>{"--max-filesize", "2147483648", "--max-time", "7200", "--retry-max-time", "7200",
                                        "--speed-limit", "1", "--speed-time", "60"}));
}

TEST_F(Downloads, AnEndlessDownloadIsStoppedAtTheLargestFileAndRemoved) {
    world.reset();
    content = std::make_unique<NetworkContent>(
        nlohmann::json{{"downloadBase", server.url("/updates/")}, {"maxDownloadBytes", 1024 * 1024}});
    world = std::make_unique<TestWorld>(content->root());
    server.route("/updates/p.deb", {200, "", {}, false, true});
    CurlHelper curl;
    EXPECT_EQ(runToEnd(curl), CurlState::CURL_ERROR);
    EXPECT_FALSE(fs::exists(folder / "in" / "p.deb"));
    EXPECT_EQ(world->console.count(engine::LogType::Error, "[UPDATE]The download of " + server.url("/updates/p.deb") +
                                                               " grew past 1048576 bytes; it was stopped and "),
              1);
}

TEST_F(Downloads, AServerThatNeverAnswersMeetsTheDownloadDeadline) {
    world.reset();
    content = std::make_unique<NetworkContent>(nlohmann::json{{"downloadBase", server.url("/updates/")}, {"downloadTimeoutMs", 1000}});
    world = std::make_unique<TestWorld>(content->root());
    server.route("/updates/p.deb", {200, "", {}, true});
    CurlHelper curl;
    EXPECT_EQ(runToEnd(curl), CurlState::CURL_ERROR);
}

TEST_F(Downloads, TheRealToolFetchesAFileFromTheServer) {
    server.route("/updates/p.deb", {200, std::string(20000, 'd'), {}, false});
    CurlHelper curl;
    EXPECT_EQ(runToEnd(curl), CurlState::COMPLETED);
    std::ifstream in(folder / "in" / "p.deb", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string(20000, 'd'));
    EXPECT_TRUE(world->console.contains("[UPDATE]Running curl with arguments: "));
}

TEST_F(Downloads, TheToolsExitCodesGiveTheStates) {
    struct Case {
        int code;
        CurlState state;
    };
    for (Case c : {Case{0, CurlState::COMPLETED}, Case{6, CurlState::NETWORK_ERROR}, Case{22, CurlState::CURL_ERROR}}) {
        fakeTool("echo ' 45  100M   45 45.0M    0     0  10.0M      0  0:00:10  0:00:04  0:00:06 10.0M' >&2\nexit " +
                 std::to_string(c.code));
        CurlHelper curl;
        Heard heard;
        listen(curl, heard);
        EXPECT_EQ(runToEnd(curl), c.state) << c.code;
        EXPECT_EQ(heard.percents, std::vector<int>{45});
        EXPECT_EQ(curl.IsNormalState(), c.code == 0);
    }
}

TEST_F(Downloads, AnAddressThatIsNotTheProductsIsNeverHandedToTheTool) {
    fakeTool("touch " + (folder / "ran").string());
    CurlHelper curl;
    curl.Download("https://elsewhere.test/p.deb", folder / "p.deb", false);
    EXPECT_EQ(curl.State(), CurlState::LOCAL_ERROR);
    world->step(3);
    EXPECT_FALSE(fs::exists(folder / "ran"));
}

TEST_F(Downloads, AMissingToolIsNamed) {
    setenv(CurlHelper::CURL_PATH_ENV, (folder / "none").c_str(), 1);
    CurlHelper curl;
    curl.Init(server.url("/updates/p.deb"), folder / "p.deb");
    EXPECT_TRUE(world->console.contains("[UPDATE]Curl not found"));
}

TEST_F(Downloads, CancelKillsTheToolAndRemovesAPartialFile) {
    fakeTool("echo partial > \"${15}\"\nexec sleep 30");
    CurlHelper curl;
    curl.Download(server.url("/updates/p.deb"), folder / "p.deb", false);
    ASSERT_TRUE(world->stepUntilWithin([&] { return fs::exists(folder / "p.deb"); }, 10));
    curl.Cancel();
    EXPECT_TRUE(world->console.contains("[UPDATE]Killing curl process"));
    EXPECT_TRUE(world->console.contains("[UPDATE]Cleaning up file after canceling download: "));
    EXPECT_FALSE(fs::exists(folder / "p.deb"));
}

TEST_F(Downloads, CancelWithoutAPartialFileHasNothingToRemove) {
    fakeTool("exec sleep 30");
    CurlHelper curl;
    curl.Download(server.url("/updates/p.deb"), folder / "p.deb", false);
    world->step();
    curl.Cancel();
    EXPECT_TRUE(world->console.contains("[UPDATE]Killing curl process"));
    EXPECT_TRUE(world->console.contains("[UPDATE]Curl process is null or has already exited, no need to clean up file: "));
}
