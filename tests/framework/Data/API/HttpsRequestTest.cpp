/*
 * Checks that both the request class and the download tool accept an HTTPS server only when its
 * certificate is signed by the authority named in the content's `caBundle`. Each test starts
 * loopback servers, writes the address and the authority file into a content folder, and builds a
 * world on it before the transfer begins. The outcome is then compared for a signed and a
 * self-signed certificate.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "framework/Data/API/CurlHelper.h"
#include "framework/Data/API/HttpRequest.h"
#include "tests/support/LoopbackHttpsServer.h"
#include "tests/support/NetworkContent.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Data::API;
namespace fs = std::filesystem;


TEST(HttpsRequest, AServerWhoseCertificateTheAuthoritySignedIsRead) {
    LoopbackHttpsServer server;
    ASSERT_TRUE(server.ready());
    server.serve("hello.txt", "salut");
    NetworkContent content(nlohmann::json{{"siteBase", server.url("/")}, {"caBundle", server.authority().string()}});
    TestWorld t(content.root());
    HttpRequest request(server.url("/hello.txt"), HttpRequest::Options{.timeoutMs = 10000});
    request.perform();
    EXPECT_EQ(request.outcome(), HttpOutcome::SUCCESS) << request.error();
    EXPECT_EQ(request.text(), "salut");
}

TEST(HttpsRequest, AServerWithABadCertificateIsRefused) {
    // Started only for its authority file: the bundle is a valid one, but it did not sign the
    // other server's certificate.
    LoopbackHttpsServer authority;
    LoopbackHttpsServer server(LoopbackHttpsServer::Certificate::SelfSigned);
    ASSERT_TRUE(server.ready());
    server.serve("hello.txt", "salut");
    NetworkContent content(nlohmann::json{{"siteBase", server.url("/")}, {"caBundle", authority.authority().string()}});
    TestWorld t(content.root());
    HttpRequest request(server.url("/hello.txt"), HttpRequest::Options{.timeoutMs = 10000});
    request.perform();
    EXPECT_EQ(request.outcome(), HttpOutcome::CONNECTION_ERROR);
    // The connection fails before any of the body is handed over, so "salut" must not show up.
    EXPECT_TRUE(request.text().empty());
}

TEST(HttpsRequest, TheDownloadToolVerifiesTheServerToo) {
    LoopbackHttpsServer authority;
    LoopbackHttpsServer good;
    LoopbackHttpsServer bad(LoopbackHttpsServer::Certificate::SelfSigned);
    ASSERT_TRUE(good.ready() && bad.ready());
    good.serve("p.deb", "package");
    bad.serve("p.deb", "package");
    struct Case {
        const LoopbackHttpsServer& server;
        CurlState state;
    };
    // Both cases use the same bundle, so the server's certificate alone decides the result.
    // Content and world are rebuilt each time, which gives each download a folder of its own.
    for (const Case& c : {Case{good, CurlState::COMPLETED}, Case{bad, CurlState::CURL_ERROR}}) {
        NetworkContent content(nlohmann::json{{"downloadBase", c.server.url("/")}, {"caBundle", good.authority().string()}});
        TestWorld t(content.root());
        fs::path file = content.root() / "p.deb";
        CurlHelper curl;
        curl.Download(c.server.url("/p.deb"), file, false);
        // The download goes on after the call returns, so the world is stepped until the tool is
        // idle, for 20 seconds at most.
        EXPECT_TRUE(t.stepUntilWithin([&] { return !curl.IsBusy(); }, 20));
        EXPECT_EQ(curl.State(), c.state) << c.server.url("/p.deb");
    }
}
