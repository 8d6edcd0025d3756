/*
 * Runs the online log sender against a local HTTP server and follows a record from the permission
 * request through the queue to the encrypted, signed upload. The fixture puts the keys into the
 * environment and builds a test world before calling Init, then steps that world until the
 * permission answer shows on the console. A test has to set its routes before start(), because the
 * request goes out during that wait. Uploads are decrypted with the openssl tool, so the checks do
 * not lean on the cipher code they test.
 */
#include "framework/Common/Logging/Online/InternalOnlineLogger.h"

#include <curl/curl.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <thread>

#include "engine/Platform/Preferences.h"
#include "framework/Common/Logging/Online/OnlineLogger.h"
#include "framework/Data/IO/Base64.h"
#include "tests/framework/Common/Logging/Online/OpenSsl.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/NetworkContent.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Common::Logging::Online;
using OskUtils::Data::IO::Base64;
namespace fs = std::filesystem;

namespace {
// AES-256-CBC needs exactly 32 key bytes and 16 IV bytes, and these strings have those lengths.
// The sender gets them in Base64 through the environment, while the openssl helpers take the raw
// bytes.
const std::string KEY_BYTES = "k1k2k3k4k5k6k7k8k9kAkBkCkDkEkFkG";
const std::string IV_BYTES = "i1i2i3i4i5i6i7i8";
const std::string SECRET_BYTES = std::string(63, 'q');

class OnlineLogging : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "osk-appdata-XXXXXX").string();
        appData = mkdtemp(pattern.data());
        // The sender looks for its marker file under this folder, so a new one for each test keeps
        // a file from the user's own folder or an earlier test from switching the request off.
        setenv("XDG_CONFIG_HOME", appData.c_str(), 1);
        setenv(OnlineLoggerSecrets_KEY, Base64::encode(KEY_BYTES).c_str(), 1);
        setenv(OnlineLoggerSecrets_IV, Base64::encode(IV_BYTES).c_str(), 1);
        setenv(OnlineLoggerSecrets_SECRET, Base64::encode(SECRET_BYTES).c_str(), 1);
        // Has to run out before start() gives up waiting, so that a server which does not answer
        // leads to a refusal and not to a failed wait.
        InternalOnlineLogger::setPermissionTimeout(1000);
    }
    void TearDown() override {
        // The world was built on the content's root, so it goes first.
        world.reset();
        content.reset();
        // The timeout is static and would otherwise carry over into later tests.
        InternalOnlineLogger::setPermissionTimeout(InternalOnlineLogger::PERMISSION_TIMEOUT_MS);
        for (const char* v : {"XDG_CONFIG_HOME", OnlineLoggerSecrets_KEY, OnlineLoggerSecrets_IV, OnlineLoggerSecrets_SECRET})
            unsetenv(v);
        std::error_code ec;
        fs::remove_all(appData, ec);
    }

    // Starts the sender against the server; waits for its permission answer.
    InternalOnlineLogger& start(bool waitForAnswer = true) {
        // The permission test calls start() several times; the old world has to go before the
        // content it was built on is replaced.
        world.reset();
        // Both bases lead to the local server: permission is asked at /uploads/LOGGER and batches
        // go to /api/Logging/WriteLog.
        content = std::make_unique<NetworkContent>(
            nlohmann::json{{"siteBase", server.url("/")}, {"apiBase", server.url("/api/")}});
        world = std::make_unique<TestWorld>(content->root());
        InternalOnlineLogger::Init();
        if (waitForAnswer) {
            // Either line ends the wait, so a refusal is noticed as quickly as a permission and
            // CanSend is settled when start() returns.
            EXPECT_TRUE(world->stepUntilWithin(
                [&] {
                    return world->console.contains("Start online logging") ||
                           world->console.contains("Online logging is disabled");
                },
                10));
        }
        return *InternalOnlineLogger::Instance();
    }

    static constexpr const char* OnlineLoggerSecrets_KEY = "OSK_ONLINE_LOG_KEY";
    static constexpr const char* OnlineLoggerSecrets_IV = "OSK_ONLINE_LOG_IV";
    static constexpr const char* OnlineLoggerSecrets_SECRET = "OSK_ONLINE_LOG_SECRET";

    LoopbackHttpServer server;
    fs::path appData;
    std::unique_ptr<NetworkContent> content;
    std::unique_ptr<TestWorld> world;
};

// Undoes the percent-escaping. The result is built from the length curl reports, not up to a
// terminator, and the buffer is curl's own, so it goes back through curl_free.
std::string unescaped(const std::string& text) {
    int length = 0;
    char* raw = curl_easy_unescape(nullptr, text.data(), int(text.size()), &length);
    std::string out(raw, size_t(length));
    curl_free(raw);
    return out;
}
}  // namespace

TEST_F(OnlineLogging, OnlyTheAnswerOneEnablesUploads) {
    struct Case {
        LoopbackHttpServer::Reply reply;
        bool enables;
    };
    // Permission takes status 200 and a body that is "1" once surrounding white space is gone: "
    // 1\n" passes, "true" does not, and a "1" sent with status 500 is refused.
    const Case cases[] = {
        {{200, " 1\n", {}, false}, true},
        {{200, "1", {}, false}, true},
        {{200, "0", {}, false}, false},
        {{200, "true", {}, false}, false},
        {{500, "1", {}, false}, false},
        {{200, "", {}, true}, false},  // never answers: the request times out
    };
    for (const Case& c : cases) {
        server.route("/uploads/LOGGER", c.reply);
        InternalOnlineLogger& logger = start();
        EXPECT_EQ(logger.CanSend(), c.enables) << c.reply.body << " " << c.reply.status;
        EXPECT_EQ(world->console.contains("Start online logging"), c.enables);
        // The refusal has to be announced as well, so a sender that says nothing fails the test.
        EXPECT_EQ(world->console.contains("Online logging is disabled"), !c.enables);
    }
}

TEST_F(OnlineLogging, TheMarkerFileSkipsThePermissionRequest) {
    // The server would say yes, so a count of zero below can only come from the marker file.
    server.route("/uploads/LOGGER", {200, "1", {}, false});
    // The temporary stream creates the file and closes it within this statement, before Init runs.
    // It stays empty: its presence is what counts.
    std::ofstream(appData / InternalOnlineLogger::MARKER_FILE) << "";
    InternalOnlineLogger& logger = start(false);
    // No answer is expected, so there is nothing to wait for; the steps give an unwanted request
    // time to show up.
    world->stepSeconds(2);
    EXPECT_FALSE(logger.PermissionAsked());
    EXPECT_EQ(server.count("/uploads/LOGGER"), 0);
}

TEST_F(OnlineLogging, ABatchIsEncryptedSignedAndPostedAsText) {
    server.route("/uploads/LOGGER", {200, "1", {}, false});
    server.route("/api/Logging/WriteLog", {200, "", {}, false});
    InternalOnlineLogger& logger = start();
    ASSERT_TRUE(logger.CanSend());
    // Both records are queued without a step of the world between them, and the checks below
    // expect them together in one batch.
    logger.WriteLog("first", {"SAVE_FILE", "CRITICAL"}, LogLevel::CRITICAL, "at here");
    logger.WriteLog("second", {}, LogLevel::ERROR, "");
    ASSERT_TRUE(world->stepUntilWithin([&] { return server.count("/api/Logging/WriteLog") > 0; }, 10));
    EXPECT_EQ(logger.unsentCount(), 0u);

    LoopbackHttpServer::Request sent;
    for (const auto& r : server.requests())
        if (r.target == "/api/Logging/WriteLog") sent = r;
    EXPECT_EQ(sent.method, "POST");
    EXPECT_NE(sent.headers.find("Content-Type: text/plain"), std::string::npos) << sent.headers;
    // The body is the escaped cipher, a semicolon and the signature. Searching from the end finds
    // the separator, since a hex signature holds no semicolon.
    size_t semicolon = sent.body.rfind(';');
    ASSERT_NE(semicolon, std::string::npos);
    std::string escaped = sent.body.substr(0, semicolon);
    // These are the Base64 characters that have a meaning of their own in URL encoding, so they
    // must have been percent-escaped.
    EXPECT_EQ(escaped.find_first_of("+/="), std::string::npos) << escaped;
    std::string cipher = unescaped(escaped);
    // The signature covers the Base64 text before escaping, so a receiver has to unescape first
    // and verify afterwards.
    EXPECT_EQ(sent.body.substr(semicolon + 1), OpenSsl::hmacSha256(cipher, SECRET_BYTES));

    // ordered_json keeps the members as they were sent. Plain json sorts them by name, which would
    // make the order check below meaningless.
    nlohmann::ordered_json batch = nlohmann::ordered_json::parse(OpenSsl::decryptAes256Cbc(cipher, KEY_BYTES, IV_BYTES));
    ASSERT_EQ(batch["logs"].size(), 2u);
    const auto& first = batch["logs"][0];
    std::vector<std::string> members;
    for (auto it = first.begin(); it != first.end(); ++it) members.push_back(it.key());
    EXPECT_EQ(members, (std::vector<std::string>{"uuid", "productID", "message", "tags", "level", "stackTrace", "PID",
                                                 "timestamp", "NOnce", "Version"}));
    EXPECT_EQ(first["uuid"], logger.UUID());
    EXPECT_EQ(first["productID"], "");
    EXPECT_EQ(first["message"], "first");
    EXPECT_EQ(first["tags"], nlohmann::ordered_json({"SAVE_FILE", "CRITICAL"}));
    // The level travels as a number: CRITICAL is 2, and the second record's ERROR is 3.
    EXPECT_EQ(first["level"], 2);
    EXPECT_EQ(first["stackTrace"], "at here");
    EXPECT_EQ(first["PID"], int(getpid()));
    EXPECT_EQ(first["Version"], "1.0.0");
    // The value differs between records even inside one batch.
    EXPECT_NE(first["NOnce"], batch["logs"][1]["NOnce"]);
    EXPECT_EQ(batch["logs"][1]["level"], 3);
}

TEST_F(OnlineLogging, TheInstallationIdComesFromTheSecondStoredField) {
    server.route("/uploads/LOGGER", {200, "0", {}, false});
    // start() cannot be used here, because the preference has to be stored after the world is
    // built and before Init reads it.
    content = std::make_unique<NetworkContent>(nlohmann::json{{"siteBase", server.url("/")}});
    world = std::make_unique<TestWorld>(content->root());
    engine::Preferences::setString(InternalOnlineLogger::PREFERENCES_KEY, "x,install-7,y");
    InternalOnlineLogger::Init();
    EXPECT_EQ(InternalOnlineLogger::Instance()->UUID(), "install-7");
    engine::Preferences::deleteKey(InternalOnlineLogger::PREFERENCES_KEY);
}

TEST_F(OnlineLogging, ASaveFileErrorThroughTheSinkQueuesNothing) {
    server.route("/uploads/LOGGER", {200, "1", {}, false});
    InternalOnlineLogger& logger = start();
    // The internal logger may already be set up in this process, so the test undoes the set-up at
    // the end only if it was its own.
    bool was = OnlineLogger::InternalLoggerInitialized();
    if (!was) OnlineLogger::InitializeInternalLogger();
    OnlineLogger sink;
    // Shows that the filter lets the tag through, so an empty queue below is not merely the result
    // of a refused message.
    ASSERT_TRUE(sink.CanHandle({"SAVE_FILE"}, false));
    EXPECT_FALSE(sink.CanHandle({"OTHER"}, false));
    sink.LogError(OskUtils::Common::Logging::Tags{"SAVE_FILE", "CRITICAL"}, "lost");
    world->stepSeconds(2);
    EXPECT_EQ(logger.unsentCount(), 0u);
    // Needed beside the queue check, since a record that had already been sent would leave the
    // queue empty as well.
    EXPECT_EQ(server.count("/api/Logging/WriteLog"), 0);
    if (!was) OnlineLogger::resetForTests();
}

TEST_F(OnlineLogging, RecordsQueuedFromManyThreadsAllArriveOnce) {
    server.route("/uploads/LOGGER", {200, "1", {}, false});
    server.route("/api/Logging/WriteLog", {200, "", {}, false});
    InternalOnlineLogger& logger = start();
    ASSERT_TRUE(logger.CanSend());
    // 200 records in all, each with its own number as text: thread 3 at its fifth turn writes 3 *
    // 25 + 4 = "79".
    constexpr int THREADS = 8, EACH = 25;
    std::vector<std::thread> writers;
    for (int t = 0; t < THREADS; ++t)
        writers.emplace_back([&logger, t] {
            for (int i = 0; i < EACH; ++i) logger.WriteLog(std::to_string(t * EACH + i), {}, LogLevel::INFO, "");
        });
    std::set<std::string> arrived;
    size_t records = 0;
    // Counts from scratch on each call, because the server hands out its requests from the start
    // every time. Each body goes through an openssl process of its own, which makes this a slow
    // check.
    auto count = [&] {
        arrived.clear();
        records = 0;
        for (const auto& r : server.requests()) {
            if (r.target != "/api/Logging/WriteLog") continue;
            std::string cipher = unescaped(r.body.substr(0, r.body.rfind(';')));
            auto batch = nlohmann::json::parse(OpenSsl::decryptAes256Cbc(cipher, KEY_BYTES, IV_BYTES));
            for (const auto& record : batch["logs"]) {
                arrived.insert(record["message"].get<std::string>());
                ++records;
            }
        }
        // At least, not exactly: a surplus also ends the wait and then fails the exact check
        // below.
        return records >= size_t(THREADS * EACH);
    };
    // All writers have to be done first, or the queue could be empty for a moment with records
    // still to come.
    for (auto& w : writers) w.join();
    // The cheap queue check stands first, so the uploads are decrypted only once nothing is
    // waiting.
    EXPECT_TRUE(world->stepUntilWithin([&] { return logger.unsentCount() == 0 && count(); }, 20));
    EXPECT_EQ(records, size_t(THREADS * EACH));
    // The total counts every arrival and the set only distinct texts. A record sent twice pushes
    // the total above 200, and a loss hidden by a duplicate leaves the set below it.
    EXPECT_EQ(arrived.size(), size_t(THREADS * EACH));
}
