#include "framework/Data/API/AllowedHosts.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/Data/API/HttpRequest.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/NetworkContent.h"
#include "tests/support/TestWorld.h"

using OskUtils::Data::API::AllowedHosts;
using OskUtils::Data::API::HttpOutcome;
using OskUtils::Data::API::HttpRequest;

// Names under the reserved ".test" domain: the decision is taken without any resolver.
TEST(AllowedHosts, AllowsOnlyTheHostsOfTheProductsAddresses) {
    AllowedHosts allowed({"https://api.osk.test/v1/", "https://site.osk.test/", "http://127.0.0.1:8700/", "https://198.51.100.7/"});
    struct Case {
        std::string url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://api.osk.test/Products/Version/x", true},
        {"https://API.OSK.TEST:8443/other/path", true},
        {"https://site.osk.test/uploads/LOGGER", true},
        {"http://127.0.0.1:9999/any", true},
        {"http://api.osk.test/Products/Version/x", false},  // a name outside loopback: https only
        {"https://elsewhere.test/", false},
        {"https://api.osk.test.elsewhere.test/", false},
        {"https://198.51.100.7/", false},  // an address literal outside loopback, configured or not
        {"https://2130706434/", false},
        {"http://127.0.0.2/", false},  // loopback, but not one of the product's hosts
        {"http://localhost/", false},
        {"https://api.osk.test@elsewhere.test/", false},
        {"https://elsewhere.test@api.osk.test/", false},
        {"https://user:pass@api.osk.test/", false},
        {"ftp://api.osk.test/", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(allowed.refusal(c.url).empty(), c.allowed) << c.url << ": " << allowed.refusal(c.url);
}

TEST(AllowedHosts, SaysWhyAnAddressIsRefused) {
    AllowedHosts allowed({"https://api.osk.test/"});
    EXPECT_EQ(allowed.refusal("https://elsewhere.test/"), "the host \"elsewhere.test\" is not one of the product's addresses");
    EXPECT_EQ(allowed.refusal("http://api.osk.test/"), "the host \"api.osk.test\" is asked over https only");
    EXPECT_EQ(allowed.refusal("https://192.0.2.1/"), "the host \"192.0.2.1\" is not a loopback address");
    EXPECT_EQ(allowed.refusal("https://a@api.osk.test/"), "an address with a user name or password is never requested");
}

TEST(AllowedHosts, ReadsEveryAddressOfTheNetworkSettings) {
    NetworkContent content(nlohmann::json{{"apiBase", "https://api.osk.test/"},
                            {"siteBase", "https://site.osk.test/"},
                            {"storeBase", "https://store.osk.test/"},
                            {"downloadBase", "https://files.osk.test/"},
                            {"connectivityProbes", {{{"url", "https://probe.osk.test/x"}}}}});
    TestWorld t(content.root());
    AllowedHosts allowed = AllowedHosts::fromProduct();
    for (const char* host : {"api.osk.test", "site.osk.test", "store.osk.test", "files.osk.test", "probe.osk.test"})
        EXPECT_TRUE(allowed.names(host)) << host;
    EXPECT_FALSE(allowed.names("127.0.0.1"));
}

TEST(AllowedHosts, ARedirectionToAnotherHostIsRefusedBeforeAnythingIsSent) {
    LoopbackHttpServer server;
    server.route("/away", {302, "", {{"Location", "https://elsewhere.test/landing"}}, false});
    NetworkContent content(nlohmann::json{{"siteBase", server.url("/")}});
    TestWorld t(content.root());
    HttpRequest request(server.url("/away"), HttpRequest::Options{.timeoutMs = 5000, .followRedirects = true});
    request.perform();
    EXPECT_EQ(request.outcome(), HttpOutcome::REFUSED);
    EXPECT_EQ(request.error(), "Refused: the host \"elsewhere.test\" is not one of the product's addresses");
}

TEST(AllowedHosts, AHostThatTheProductDoesNotNameIsNeverAsked) {
    LoopbackHttpServer server;
    server.route("/x", {200, "here", {}, false});
    NetworkContent content(nlohmann::json{{"siteBase", "http://localhost/"}});
    TestWorld t(content.root());
    HttpRequest request(server.url("/x"), HttpRequest::Options{.timeoutMs = 5000});
    request.perform();
    EXPECT_EQ(request.outcome(), HttpOutcome::REFUSED);
    EXPECT_EQ(server.count("/x"), 0);
}
