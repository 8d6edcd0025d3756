/*
 * Checks how ConnectivityChecker decides between CONNECTED and NOT_CONNECTED from the probes
 * listed in product.json. The fixture serves the probes from a loopback server; a test sets their
 * routes, start() writes the list into content and opens a world on it, and check() runs one check
 * to its end. An answer from the authoritative probe suffices, otherwise half of all probes must
 * answer. Status and probe timeout are shared by the whole process, so every test starts from
 * reset values and puts them back.
 */
#include "framework/Data/Connectivity/ConnectivityChecker.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <memory>
#include <set>

#include "engine/Platform/Application.h"
#include "engine/Scene/SceneManager.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/NetworkContent.h"
#include "tests/support/TestWorld.h"

using OskUtils::Data::Connectivity::ConnectivityChecker;
using OskUtils::Data::Connectivity::ConnectivityStatus;
using engine::LogType;
namespace fs = std::filesystem;

namespace {
// The spelling has to match the checker's log letter for letter. If only this text were corrected,
// the tests that expect the line would fail, and the one that expects its absence would pass
// without checking anything.
const char* const AUTHORITATIVE_LINE = "Conectivity checker found authorititive connection";

// Six probes on one loopback server, "/p1" (the maker's, authoritative) to "/p6".
class ConnectivityCheck : public ::testing::Test {
protected:
    // The documents folder is swapped for a new empty one, so that a marker file in the user's own
    // folder cannot force CONNECTED.
    void SetUp() override {
        if (const char* old = std::getenv("XDG_DOCUMENTS_DIR")) oldDocuments_ = old;
        std::string pattern = (fs::temp_directory_path() / "osk-docs-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters, which is why it gets the string's
        // own writable buffer.
        documents = mkdtemp(pattern.data());
        setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
        engine::Application::setCommandLineArgs({"gradinita"});
        ConnectivityChecker::setStatus(ConnectivityStatus::NOT_CHECKED);
        ConnectivityChecker::setProbeTimeout(5000);
        for (int i = 1; i <= 6; ++i) probes.push_back({{"url", server.url(path(i))}, {"authoritative", i == 1}});
    }
    // The world goes first: it uses the content's folder, and destroying it during a check changes
    // the status that is reset below.
    void TearDown() override {
        world.reset();
        content.reset();
        ConnectivityChecker::setProbeTimeout(ConnectivityChecker::TIMEOUT);
        ConnectivityChecker::setStatus(ConnectivityStatus::NOT_CHECKED);
        engine::Application::setCommandLineArgs({});
        if (oldDocuments_.empty()) unsetenv("XDG_DOCUMENTS_DIR");
        else setenv("XDG_DOCUMENTS_DIR", oldDocuments_.c_str(), 1);
        // The error code overload keeps a failed clean-up from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(documents, ec);
    }

    static std::string path(int probe) { return "/p" + std::to_string(probe); }

    // The listed probes answer 200; the others an error status.
    void answer(const std::set<int>& answering) {
        for (int i = 1; i <= 6; ++i) server.route(path(i), {answering.count(i) ? 200 : 503, "probe", {}, false});
    }

    // Without an argument the network is null and the fixture's probe list is used as it stands
    // now. A test that changes probes must therefore do so before this call, or before the first
    // check(), which calls it when no world exists. The old world is closed before its content is
    // replaced.
    TestWorld& start(nlohmann::json network = {}) {
        if (network.is_null()) network = {{"connectivityProbes", probes}};
        world.reset();
        content = std::make_unique<NetworkContent>(network);
        world = std::make_unique<TestWorld>(content->root());
        return *world;
    }

    // Can be called repeatedly in one test: the world and its content are kept, while routes
    // changed on the server in between take effect.
    ConnectivityStatus check() {
        if (!world) start();
        ConnectivityChecker::CheckInternet();
        EXPECT_TRUE(world->stepUntilWithin([] { return ConnectivityChecker::Status() != ConnectivityStatus::CHECKING; }, 20));
        world->step();  // the checker's object goes at the end of the frame
        return ConnectivityChecker::Status();
    }

    LoopbackHttpServer server;
    nlohmann::json probes = nlohmann::json::array();
    fs::path documents;
    std::unique_ptr<NetworkContent> content;
    std::unique_ptr<TestWorld> world;

private:
    std::string oldDocuments_;
};
}  // namespace

TEST_F(ConnectivityCheck, IsConnectedWhenEveryProbeAnswers) {
    answer({1, 2, 3, 4, 5, 6});
    EXPECT_EQ(check(), ConnectivityStatus::CONNECTED);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(server.count(path(i)), 1) << path(i);
    EXPECT_TRUE(world->console.contains(AUTHORITATIVE_LINE));
    EXPECT_TRUE(world->console.contains("ConnectivityChecker complete, status: CONNECTED"));
    // The object that carries the checker removes itself once the check is over.
    EXPECT_EQ(world->find("INTERNET_CHECKER"), nullptr);
}

TEST_F(ConnectivityCheck, IsConnectedWhenOnlyTheMakersProbeAnswers) {
    // One answer out of six is far below half, so only the authoritative rule can give CONNECTED
    // here.
    answer({1});
    EXPECT_EQ(check(), ConnectivityStatus::CONNECTED);
    EXPECT_TRUE(world->console.contains(AUTHORITATIVE_LINE));
    EXPECT_EQ(world->console.count(LogType::Error, "failed!"), 5);
    EXPECT_EQ(world->console.count(LogType::Error, "Test for " + server.url("/p2") + " failed!"), 1);
}

TEST_F(ConnectivityCheck, WithoutTheMakersProbeNeedsHalfOfAllProbes) {
    struct Case {
        std::set<int> answering;
        ConnectivityStatus expected;
        std::string line;
    };
    // The threshold is three of six: three answers pass and two do not. The count covers all
    // probes in the list, including the authoritative one that failed.
    const Case cases[] = {
        {{2, 3, 4}, ConnectivityStatus::CONNECTED, "ConnectivityChecker final status: CONNECTED with 3 connected"},
        {{2, 3}, ConnectivityStatus::NOT_CONNECTED, "ConnectivityChecker final status: NOT_CONNECTED with 2 connected"},
        {{4, 5, 6, 2, 3}, ConnectivityStatus::CONNECTED, "ConnectivityChecker final status: CONNECTED with 5 connected"},
        {{}, ConnectivityStatus::NOT_CONNECTED, "ConnectivityChecker final status: NOT_CONNECTED with 0 connected"},
    };
    start();
    for (const Case& c : cases) {
        answer(c.answering);
        // All cases share one world, so lines left by the case before could otherwise satisfy the
        // expectations.
        world->console.clear();
        EXPECT_EQ(check(), c.expected) << c.line;
        EXPECT_TRUE(world->console.contains(c.line)) << c.line;
        EXPECT_FALSE(world->console.contains(AUTHORITATIVE_LINE)) << c.line;
    }
}

TEST_F(ConnectivityCheck, AnAuthoritativeProbeWithAnErrorStatusDoesNotCount) {
    server.route(path(1), {404, "gone", {}, false});
    // Only probes 2 and 3 answer, one short of half. If the 404 were counted, either as
    // authoritative or as a third answer, the result would turn to CONNECTED.
    for (int i = 2; i <= 6; ++i) server.route(path(i), {i <= 3 ? 200 : 500, "", {}, false});
    EXPECT_EQ(check(), ConnectivityStatus::NOT_CONNECTED);
    EXPECT_TRUE(world->console.contains("Test for " + server.url("/p1") + " failed!"));
    EXPECT_TRUE(world->console.contains("with 2 connected"));
}

TEST_F(ConnectivityCheck, AProbeStreamingForEverIsCutOffSmallAndCountsByItsStatus) {
    // The probes' own limit is far off: only the cut-off can end these in time.
    ConnectivityChecker::setProbeTimeout(60000);
    // The body streams here too, but the 503 makes the probe fail, while the five with status 200
    // count although their bodies were never finished.
    server.route(path(1), {503, "", {}, false, true});
    for (int i = 2; i <= 6; ++i) server.route(path(i), {200, "", {}, false, true});
    EXPECT_EQ(check(), ConnectivityStatus::CONNECTED);
    EXPECT_TRUE(world->console.contains("ConnectivityChecker final status: CONNECTED with 5 connected"));
    EXPECT_EQ(world->console.count(LogType::Error, "Test for " + server.url("/p1") + " failed!"), 1);
}

TEST_F(ConnectivityCheck, ProbesThatNeverAnswerFailAtTheirTimeOut) {
    for (int i = 1; i <= 6; ++i) server.route(path(i), {200, "", {}, true});
    ConnectivityChecker::setProbeTimeout(150);
    start();
    std::vector<ConnectivityStatus> announced;
    // Added before the check so that the change to CHECKING is heard as well.
    auto id = ConnectivityChecker::StateChanged().add([&](ConnectivityStatus s) { announced.push_back(s); });
    EXPECT_EQ(check(), ConnectivityStatus::NOT_CONNECTED);
    // The listener refers to a local list and the event belongs to the class, so it has to be
    // removed before the test ends.
    ConnectivityChecker::StateChanged().remove(id);
    EXPECT_EQ(announced, (std::vector<ConnectivityStatus>{ConnectivityStatus::CHECKING, ConnectivityStatus::NOT_CONNECTED}));
    EXPECT_EQ(world->console.count(LogType::Error, "failed!"), 6);
    EXPECT_TRUE(world->console.contains("ConnectivityChecker complete, status: CHECKING"));
}

TEST_F(ConnectivityCheck, TheSwitchAndTheMarkerFilesForceConnectedAfterTheProbesRan) {
    struct Case {
        std::string argument, file, line;
    };
    const Case cases[] = {
        {"disable_connectivity", "", "Disable connectivitiy verification (Arg)!"},
        {"", "osk_disable_connectivity", "Disable connectivitiy verification (File)!"},
        {"", "osk_disable_connectivity.txt", "Disable connectivitiy verification (File)!"},
    };
    // Every probe gets an error status, so CONNECTED can come only from the switch or a marker
    // file.
    answer({});
    start();
    int requestsBefore = 0;
    for (const Case& c : cases) {
        engine::Application::setCommandLineArgs(c.argument.empty() ? std::vector<std::string>{"gradinita"}
                                                                   : std::vector<std::string>{"gradinita", c.argument});
        // An empty file is enough, as its existence is what counts. The temporary stream closes at
        // the end of this statement, before the check looks for the file.
        if (!c.file.empty()) std::ofstream(documents / c.file) << "";
        world->console.clear();
        EXPECT_EQ(check(), ConnectivityStatus::CONNECTED) << c.line;
        EXPECT_TRUE(world->console.contains(c.line)) << c.line;
        EXPECT_TRUE(world->console.contains("ConnectivityChecker is disabled, will give success!")) << c.line;
        // The server keeps its requests from case to case, so the total must grow by six each
        // time: 6, 12, 18.
        EXPECT_EQ(int(server.requests().size()), requestsBefore + 6) << "the probes still run";
        requestsBefore = int(server.requests().size());
        // A file left behind would force CONNECTED in the cases that follow.
        if (!c.file.empty()) fs::remove(documents / c.file);
    }
    // A marker file of another name changes nothing.
    engine::Application::setCommandLineArgs({"gradinita", "--disable_connectivity"});
    // The switch written with leading dashes, as set above, is not recognised either.
    std::ofstream(documents / "osk_disable_connectivity.json") << "";
    EXPECT_EQ(check(), ConnectivityStatus::NOT_CONNECTED);
}

TEST_F(ConnectivityCheck, AskingTwiceStartsOneChecker) {
    answer({1});
    TestWorld& t = start();
    ConnectivityChecker::CheckInternet();
    ConnectivityChecker::CheckInternet();
    t.step();
    EXPECT_EQ(t.world.findObjectsOfType<ConnectivityChecker>().size(), 1u);
    // Despite the word "complete", this line appears while the check is still running, so counting
    // it counts the checks that were started.
    EXPECT_EQ(t.console.count(LogType::Log, "ConnectivityChecker complete, status: CHECKING"), 1);
    ASSERT_TRUE(t.stepUntilWithin([] { return ConnectivityChecker::Status() != ConnectivityStatus::CHECKING; }, 20));
    EXPECT_EQ(server.count(path(1)), 1);
}

TEST_F(ConnectivityCheck, TheCheckerSurvivesASceneChange) {
    // Probes that are never answered keep the check open until their timeout, so the scene is sure
    // to change in the middle of it.
    for (int i = 1; i <= 6; ++i) server.route(path(i), {200, "", {}, true});
    ConnectivityChecker::setProbeTimeout(100);
    TestWorld& t = start();
    ConnectivityChecker::CheckInternet();
    t.world.scenes().loadScene("Empty");
    t.step();
    EXPECT_NE(t.find("INTERNET_CHECKER"), nullptr);
    ASSERT_TRUE(t.stepUntilWithin([] { return ConnectivityChecker::Status() != ConnectivityStatus::CHECKING; }, 20));
    // Reaching a final status shows that the checker went on working after the change and was not
    // merely left in the world.
    EXPECT_EQ(ConnectivityChecker::Status(), ConnectivityStatus::NOT_CONNECTED);
}

// Numeric addresses only: were the check ever broken, a host name would reach a resolver.
TEST_F(ConnectivityCheck, AddressesOutsideThisMachineAreRefusedBeforeAnythingIsSent) {
    // Replaces the fixture's list before check() writes it into content. Five entries are refused
    // and only the sixth may be requested, which gives one answer of six and no authoritative one.
    probes = nlohmann::json::array({
        {{"url", onAnotherMachine("192.0.2.1:9/VERSIONS/CHECKER")}, {"authoritative", true}},
        {{"url", onAnotherMachine("198.51.100.7/generate_204", "https")}},
        {{"url", onAnotherMachine("[::ffff:192.0.2.9]:80/")}},
        {{"url", onAnotherMachine("0.0.0.0:80/")}},
        {{"url", "ftp://127.0.0.1/"}},
        {{"url", server.url(path(6))}},
    });
    answer({6});
    EXPECT_EQ(check(), ConnectivityStatus::NOT_CONNECTED);
    EXPECT_EQ(world->console.count(LogType::Error, "Refused to request"), 5);
    for (const std::string& refused :
         {onAnotherMachine("192.0.2.1:9/VERSIONS/CHECKER: the host \"192.0.2.1\" is not a loopback address"),
          onAnotherMachine("198.51.100.7/generate_204: the host \"198.51.100.7\"", "https"),
          onAnotherMachine("[::ffff:192.0.2.9]:80/: the host"), onAnotherMachine("0.0.0.0:80/: the host"),
          std::string("ftp://127.0.0.1/: only http and https")})
        EXPECT_EQ(world->console.count(LogType::Error, std::string("Refused to request ") + refused), 1) << refused;
    // A refused address also counts as a failed probe, so each of the five logs both lines.
    EXPECT_EQ(world->console.count(LogType::Error, "failed!"), 5);
    EXPECT_TRUE(world->console.contains("with 1 connected"));
}

TEST_F(ConnectivityCheck, RedirectionsAreFollowedOnThisMachineOnly) {
    answer({});
    // The first probe is authoritative and the others fail, so the result rests on this
    // redirection alone. The relative location is resolved against the same server.
    server.route(path(1), {302, "", {{"Location", "/landing"}}, false});
    server.route("/landing", {200, "here", {}, false});
    EXPECT_EQ(check(), ConnectivityStatus::CONNECTED);
    EXPECT_EQ(server.count("/landing"), 1);

    // The target of a redirection is tested like a first address: the probe itself is on this
    // machine, yet following it elsewhere is refused and the probe fails.
    server.route(path(1), {302, "", {{"Location", onAnotherMachine("192.0.2.1/away")}}, false});
    world->console.clear();
    EXPECT_EQ(check(), ConnectivityStatus::NOT_CONNECTED);
    EXPECT_TRUE(world->console.contains("Refused to request " + onAnotherMachine("192.0.2.1/away")));
}

TEST_F(ConnectivityCheck, AMissingProbeListIsReportedAndGivesNotConnected) {
    // The "network" object exists but has no probe list, and that must end the check with an error
    // instead of leaving it at CHECKING.
    start(nlohmann::json{{"apiBase", "http://127.0.0.1:1/"}});
    EXPECT_EQ(check(), ConnectivityStatus::NOT_CONNECTED);
    EXPECT_EQ(world->console.count(LogType::Error, "product.json: \"network\".\"connectivityProbes\""), 1);
}

TEST_F(ConnectivityCheck, AProbeEntryWithoutAnAddressFailsAndIsNamed) {
    // Index 2 is the third entry, and the error names it by that same zero-based index. The
    // authoritative probe still decides the result.
    probes[2] = {{"authoritative", false}};
    answer({1});
    EXPECT_EQ(check(), ConnectivityStatus::CONNECTED);
    EXPECT_EQ(world->console.count(LogType::Error, "\"connectivityProbes\"[2].\"url\""), 1);
}

TEST_F(ConnectivityCheck, AnAbandonedCheckLeavesNobodyWaiting) {
    for (int i = 1; i <= 6; ++i) server.route(path(i), {200, "", {}, true});
    TestWorld& t = start();
    ConnectivityChecker::CheckInternet();
    // Waits until all six requests have reached the server, so that the world is destroyed while
    // every probe is still open.
    ASSERT_TRUE(t.stepUntilWithin([&] { return server.requests().size() == 6; }, 10));
    world.reset();  // cancels the six waiting probes
    // Left at CHECKING, the status would keep anyone waiting for a result that can no longer come.
    EXPECT_EQ(ConnectivityChecker::Status(), ConnectivityStatus::NOT_CHECKED);
}
