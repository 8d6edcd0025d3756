#include "framework/Data/API/HTTPLoader.h"

#include <gtest/gtest.h>

#include <regex>

#include "engine/Core/Component.h"
#include "tests/support/NetworkContent.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Data::API;
using engine::LogType;

namespace {
struct RoutineHost : engine::Component {
};

class HTTPLoading : public ::testing::Test {
protected:
    // Loads and waits for the listeners' result; nullopt when none came.
    std::optional<HTTPResult> run(const std::shared_ptr<HTTPLoader>& loader) {
        std::optional<HTTPResult> got;
        engine::Subscription listening = loader->LoadComplete.add([&](HTTPLoader& from, const HTTPResult& result) {
            EXPECT_EQ(&from, loader.get());
            got = result;
        });
        host.startRoutine(loader->load());
        t.stepUntilWithin([&] { return got.has_value(); }, 10);
        // The listener writes into this frame: it must not hear a later dispatch.
        loader->LoadComplete.remove(listening);
        return got;
    }

    LoopbackHttpServer server;
    TestWorld t;
    RoutineHost& host = t.world.createObject("Host").addComponent<RoutineHost>();
};
}  // namespace

TEST_F(HTTPLoading, AGetHandsTheTextAndTheBytesToTheListeners) {
    server.route("/hello", {200, "bună ziua", {}, false});
    auto loader = std::make_shared<HTTPLoader>(server.url("/hello"));
    EXPECT_EQ(loader->loadedBytes(), 0);
    auto result = run(loader);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->content, "bună ziua");
    EXPECT_EQ(result->error, "");
    ASSERT_TRUE(result->bytes);
    EXPECT_EQ(std::string(result->bytes->begin(), result->bytes->end()), "bună ziua");
    EXPECT_EQ(loader->loadedBytes(), int64_t(std::string("bună ziua").size()));
    EXPECT_EQ(server.requests().at(0).method, "GET");
}

TEST_F(HTTPLoading, AnErrorStatusGivesNoContentButTheErrorText) {
    auto result = run(std::make_shared<HTTPLoader>(server.url("/missing")));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->content, "");
    EXPECT_EQ(result->error, "HTTP error 404");
    ASSERT_TRUE(result->bytes);
    EXPECT_EQ(std::string(result->bytes->begin(), result->bytes->end()), "not here");
}

TEST_F(HTTPLoading, AClosedPortIsAnErrorNotAnException) {
    auto result = run(std::make_shared<HTTPLoader>("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::closedPort()) + "/"));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->content, "");
    EXPECT_NE(result->error, "");
}

TEST_F(HTTPLoading, AnAddressOutsideThisMachineIsRefusedAndLogged) {
    const std::string away = onAnotherMachine("192.0.2.1/file");
    auto result = run(std::make_shared<HTTPLoader>(away));
    ASSERT_TRUE(result);
    EXPECT_NE(result->error.find("not a loopback address"), std::string::npos);
    EXPECT_EQ(t.console.count(LogType::Error, "Refused to request " + away), 1);
}

TEST_F(HTTPLoading, PostsTheFormFieldsFormEncoded) {
    server.route("/form", {200, "ok", {}, false});
    auto result = run(std::make_shared<HTTPLoader>(server.url("/form"), FormFields{{"name", "Ana Maria"}, {"a&b", "1=2"}}));
    ASSERT_TRUE(result);
    auto request = server.requests().at(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.body, "name=Ana%20Maria&a%26b=1%3D2");
    EXPECT_NE(request.headers.find("application/x-www-form-urlencoded"), std::string::npos);
}

TEST_F(HTTPLoading, WithoutListenersNothingIsReported) {
    server.route("/quiet", {200, "x", {}, false});
    auto loader = std::make_shared<HTTPLoader>(server.url("/quiet"));
    auto running = host.startRoutine(loader->load());
    ASSERT_TRUE(t.stepUntilWithin([&] { return !running.isRunning(); }, 10));
    EXPECT_EQ(server.count("/quiet"), 1);
    EXPECT_EQ(t.console.count(LogType::Warning), 0);
    loader->dispatchEvent(*loader->loader);
    EXPECT_EQ(t.console.count(LogType::Warning, "HTTPLoeader will not dispatch event, no listeners!"), 1);
}

TEST_F(HTTPLoading, DispatchEventHandsOnAFinishedRequest) {
    server.route("/again", {200, "once more", {}, false});
    auto loader = std::make_shared<HTTPLoader>(server.url("/again"));
    ASSERT_TRUE(run(loader));
    std::optional<HTTPResult> again;
    loader->LoadComplete.add([&](HTTPLoader&, const HTTPResult& r) { again = r; });
    loader->dispatchEvent(*loader->loader);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->content, "once more");
}

TEST(HTTPLoader, ForceNoCacheAppendsARandomParameter) {
    HTTPLoader::forceNoCache = true;
    std::string plain = HTTPLoader("http://127.0.0.1/a").url;
    std::string withQuery = HTTPLoader("http://127.0.0.1/a?x=1").url;
    HTTPLoader::forceNoCache = false;
    const std::string base = "http://127.0.0.1/a";
    EXPECT_EQ(plain.rfind(base, 0), 0u) << plain;
    EXPECT_TRUE(std::regex_match(plain.substr(base.size()), std::regex(R"(\?r=[1-9][0-9]{0,3})"))) << plain;
    EXPECT_EQ(withQuery.rfind(base, 0), 0u) << withQuery;
    EXPECT_TRUE(std::regex_match(withQuery.substr(base.size()), std::regex(R"(\?x=1&r=[1-9][0-9]{0,3})"))) << withQuery;
    EXPECT_EQ(HTTPLoader("http://127.0.0.1/a").url, "http://127.0.0.1/a");
}

namespace {
struct LoaderWithLimits {
    LoopbackHttpServer server;
    NetworkContent content{nlohmann::json{
        {"apiBase", server.url("/api/")}, {"requestTimeoutMs", 300}, {"maxAnswerBytes", 100000}}};
    TestWorld t{content.root()};
    RoutineHost& host = t.world.createObject("Host").addComponent<RoutineHost>();

    std::optional<HTTPResult> load(const std::string& path) {
        auto loader = std::make_shared<HTTPLoader>(server.url(path));
        std::optional<HTTPResult> got;
        loader->LoadComplete.add([&](HTTPLoader&, const HTTPResult& result) { got = result; });
        host.startRoutine(loader->load());
        t.stepUntilWithin([&] { return got.has_value(); }, 20);
        return got;
    }
};
}  // namespace

TEST(HTTPLoaderLimits, AServerThatNeverAnswersMeetsTheProductsDeadline) {
    LoaderWithLimits with;
    with.server.route("/silent", {200, "", {}, true});
    auto result = with.load("/silent");
    ASSERT_TRUE(result) << "the request never ended";
    EXPECT_EQ(result->content, "");
    EXPECT_NE(result->error.find("timed out"), std::string::npos) << result->error;
}

TEST(HTTPLoaderLimits, AnEndlessAnswerEndsAtTheProductsLimit) {
    LoaderWithLimits with;
    with.server.route("/endless", {200, "", {}, false, true});
    auto result = with.load("/endless");
    ASSERT_TRUE(result) << "the request never ended";
    EXPECT_EQ(result->content, "");
    EXPECT_EQ(result->error, "The answer is larger than 100000 bytes");
    EXPECT_FALSE(result->bytes);
}
