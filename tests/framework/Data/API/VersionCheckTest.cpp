/*
 * Checks how VersionCheck compares the running version with the one a server offers. Some tests
 * hand an answer straight to VersionRecived; the fixture goes the whole way, from DoCheckVersion
 * through a request to a loopback server. The outcome is read from the VersionCheckComplete event
 * and from State and LastResponse, which belong to the class and not to one check.
 */
#include "framework/Data/API/VersionCheck.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Core/GameObject.h"
#include "framework/Interface/Startup/ProductConfig.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/NetworkContent.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Data::API;

namespace {
APIResponse<ServerVersion> withVersion(const char* version) {
    APIResponse<ServerVersion> response;
    response.Data = ServerVersion{VersionNumber::parse(version), "https://files.osk.test/p.deb", 10, std::nullopt};
    return response;
}

struct Heard {
    std::vector<VersionCheckState> states;
};

// The listener keeps a reference to heard, so heard must outlive the check. Callers declare it
// first for that reason.
std::shared_ptr<VersionCheck> checkOf(const char* running, Heard& heard) {
    auto check = std::make_shared<VersionCheck>(VersionNumber::parse(running));
    check->VersionCheckComplete.add([&heard](VersionCheckState s) { heard.states.push_back(s); });
    return check;
}
}  // namespace

TEST(VersionCheck, ComparesTheRunningVersionWithTheServers) {
    struct Case {
        const char* running;
        const char* server;
        VersionCheckState expected;
    };
    const Case cases[] = {
        {"1.2.0.0", "1.2.0.1", VersionCheckState::NEWER_ON_SERVER},
        {"1.2.0.0", "1.3", VersionCheckState::NEWER_ON_SERVER},
        {"1.2.0.0", "1.2.0.0", VersionCheckState::OK},
        {"1.2.0.0", "1.1.9.9", VersionCheckState::OK},
    };
    for (const Case& c : cases) {
        TestWorld t;
        Heard heard;
        auto check = checkOf(c.running, heard);
        check->VersionRecived(withVersion(c.server));
        // Comparing the whole list also proves that the event fired exactly once.
        EXPECT_EQ(heard.states, std::vector<VersionCheckState>{c.expected}) << c.running << " vs " << c.server;
        EXPECT_EQ(VersionCheck::State(), c.expected);
        EXPECT_TRUE(check->IsDone());
        EXPECT_TRUE(t.console.contains("[UPDATE]Valid response from server!"));
        EXPECT_TRUE(t.console.contains(std::string("[UPDATE]Current version: ") + c.running));
        EXPECT_TRUE(t.console.contains(std::string("[UPDATE]Server version: ") + c.server));
    }
}

TEST(VersionCheck, AnAnswerWithoutAVersionIsAnErrorAndNotDone) {
    TestWorld t;
    Heard heard;
    auto check = checkOf("1.0.0.0", heard);
    APIResponse<ServerVersion> response;
    // Data is present here but holds no version, which is a different path from having no response
    // at all.
    response.Data = ServerVersion{};
    check->VersionRecived(response);
    EXPECT_EQ(heard.states, std::vector<VersionCheckState>{VersionCheckState::ERROR});
    EXPECT_FALSE(check->IsDone());
    EXPECT_TRUE(t.console.contains("[UPDATE]Invalid response from server!"));
}

TEST(VersionCheck, NoResponseIsAnErrorWithItsOwnRecord) {
    TestWorld t;
    Heard heard;
    auto check = checkOf("1.0.0.0", heard);
    check->VersionRecived(std::nullopt);
    EXPECT_EQ(heard.states, std::vector<VersionCheckState>{VersionCheckState::ERROR});
    EXPECT_TRUE(t.console.contains("[UPDATE]Unexpected null response from server!"));
    // With nothing received, the check records an error response of its own, so LastResponse still
    // explains what happened.
    EXPECT_EQ(VersionCheck::LastResponse().Status, APIStatus::ERROR);
    EXPECT_EQ(VersionCheck::LastResponse().Message, "Unexpected null response from server!");
    EXPECT_FALSE(VersionCheck::LastResponse().Data.has_value());
}

class VersionCheckAgainstAServer : public ::testing::Test {
protected:
    VersionCheckState run(const char* running) {
        NetworkContent content(nlohmann::json{{"apiBase", server.url("/api/")}});
        TestWorld t(content.root());
        auto& config = t.world.createObject("CONFIG_DEBUG").addComponent<OskUtils::Interface::ProductConfig>();
        config.PACKAGE_NAME = "ro.osk.test";
        // The spaces around the suffix must be trimmed: the route that answers ends in
        // "ro.osk.test.linux".
        config.UPDATER_PACKAGE_SUFFIX = " .linux ";
        Heard heard;
        auto check = checkOf(running, heard);
        check->DoCheckVersion(config);
        // The call returns before the answer has been handled; stepping the world brings the
        // event.
        EXPECT_EQ(VersionCheck::State(), VersionCheckState::CHECKING);
        EXPECT_TRUE(t.stepUntilWithin([&] { return !heard.states.empty(); }, 10));
        // The expectation above does not stop the function, so an empty list is handled here
        // before front() could be called on it.
        return heard.states.empty() ? VersionCheckState::NOT_CHECKED : heard.states.front();
    }
    LoopbackHttpServer server;
};

TEST_F(VersionCheckAgainstAServer, AsksForThePackageWithItsSuffix) {
    server.route("/api/Products/Version/ro.osk.test.linux",
                 {200, R"({"Status":0,"Message":"","Data":{"Version":"1.2.0.1","URL":"x","Size":3}})", {}, false});
    EXPECT_EQ(run("1.2.0.0"), VersionCheckState::NEWER_ON_SERVER);
    EXPECT_EQ(run("1.2.0.1"), VersionCheckState::OK);
}

TEST_F(VersionCheckAgainstAServer, NoServerIsAnError) {
    // The fixture's server has no route for the package here, so no version can come back.
    EXPECT_EQ(run("1.2.0.0"), VersionCheckState::ERROR);
}
