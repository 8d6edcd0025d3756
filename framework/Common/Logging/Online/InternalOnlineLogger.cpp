/*
 * Queues log records and uploads them in encrypted, signed batches once a server has permitted it.
 * Init() creates a lasting object whose awake() settles the id, prepares the encryption and starts
 * the permission request. A positive answer starts a loop that sends the queue, pausing a second
 * between rounds. WriteLog() fills the queue and Send() empties it through takeUnsent(), both
 * under one lock. Log() has an empty body, so calls to it add nothing to the queue.
 */
#include "framework/Common/Logging/Online/InternalOnlineLogger.h"

#include <curl/curl.h>

#include <cstdlib>
#include <random>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Platform/Console.h"
#include "engine/Platform/Preferences.h"
#include "engine/Resources/Resources.h"
#include "engine/Scene/ComponentRegistry.h"
#include "framework/Common/Logging/OSKException.h"
#include "framework/Common/Logging/Online/OnlineLoggerSecrets.h"
#include "framework/Data/API/APIClient.h"
#include "framework/Data/API/HttpRequest.h"

namespace OskUtils::Common::Logging::Online {

REGISTER_COMPONENT(InternalOnlineLogger);

using Data::API::HttpOutcome;
using Data::API::HttpRequest;
using engine::Console;

namespace {
InternalOnlineLogger* instance = nullptr;
// Kept outside the component so it can be set before Init(); it is read when the permission
// request is built.
long permissionTimeout = InternalOnlineLogger::PERMISSION_TIMEOUT_MS;

// Draws 32 random hex digits and puts dashes before digits 8, 12, 16 and 20, which gives the
// 8-4-4-4-12 layout.
std::string newGuid() {
    std::random_device seed;
    std::mt19937_64 generator(seed());
    std::uniform_int_distribution<int> nibble(0, 15);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) out += '-';
        int value = nibble(generator);
        if (i == 12) value = 4;  // version 4
        // Forces the top two bits to binary 10, the standard variant: a drawn 7 becomes 8 | 3 =
        // 11, written as b.
        if (i == 16) value = 8 | (value & 3);
        out += hex[value];
    }
    return out;
}

// Each level is checked, so a missing or mistyped entry gives an empty base instead of an
// exception.
std::string siteBase() {
    const nlohmann::json* product = engine::Resources::contentJson("product.json");
    if (!product || !product->is_object()) return "";
    auto network = product->find("network");
    if (network == product->end() || !network->is_object()) return "";
    auto site = network->find("siteBase");
    if (site == network->end() || !site->is_string()) return "";
    std::string url = site->get<std::string>();
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

std::string uriEscaped(const std::string& text) {
    // A null result signals failure and becomes an empty text; the buffer is curl's and must go
    // back through curl_free().
    char* raw = curl_easy_escape(nullptr, text.data(), int(text.size()));
    std::string out = raw ? raw : "";
    curl_free(raw);
    return out;
}
}  // namespace

void InternalOnlineLogger::setPermissionTimeout(long milliseconds) { permissionTimeout = milliseconds; }

void InternalOnlineLogger::Init() {
    // The pointer is set in awake() and cleared in onDestroy(), so this guard follows the
    // component's life.
    if (instance) return;
    engine::World& world = engine::World::current();
    engine::GameObject& host = world.createObject("OnlineLogger");
    world.dontDestroyOnLoad(host);
    host.addComponent<InternalOnlineLogger>();
}

InternalOnlineLogger* InternalOnlineLogger::Instance() {
    if (!instance) Console::logError("Call Init first!");
    return instance;
}

engine::GameObject* InternalOnlineLogger::Host() { return instance ? &instance->gameObject() : nullptr; }

void InternalOnlineLogger::Log(const std::string&, const Tags&, LogLevel, const std::string&) {
    // Inert in this product: nothing the sink hands over is queued or sent.
}

void InternalOnlineLogger::LogException(const std::exception& ex, const Tags& tags, LogLevel level) {
    // Just the framework's own exceptions carry a trace; others pass an empty one.
    auto* own = dynamic_cast<const OSKException*>(&ex);
    Log(ex.what(), tags, level, own ? own->stackTrace() : "");
}

void InternalOnlineLogger::WriteLog(const std::string& message, const Tags& tags, LogLevel level,
                                    const std::string& stackTrace) {
    // Built before locking, so other threads wait only for the push.
    LogData record = LogData::Make(uuid_, productId_, message, tags, level, stackTrace);
    std::lock_guard<std::mutex> hold(unsentLock_);
    Unsent.push_back(std::move(record));
}

size_t InternalOnlineLogger::unsentCount() const {
    std::lock_guard<std::mutex> hold(unsentLock_);
    return Unsent.size();
}

std::vector<LogData> InternalOnlineLogger::takeUnsent() {
    std::lock_guard<std::mutex> hold(unsentLock_);
    std::vector<LogData> taken;
    // The swap empties the queue in one step under the lock, so a record lands in this batch or a
    // later one, never in both.
    taken.swap(Unsent);
    return taken;
}

std::filesystem::path InternalOnlineLogger::applicationDataFolder() {
    // A variable that is set but empty counts as unset.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) return config;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".config";
}

void InternalOnlineLogger::awake() {
    instance = this;
    std::string stored = engine::Preferences::getString(PREFERENCES_KEY, "");
    size_t comma = stored.find(',');
    // Takes the second comma-separated field: "a,b,c" gives "b", and so does "a,b", where the
    // length runs to the end.
    if (comma != std::string::npos) uuid_ = stored.substr(comma + 1, stored.find(',', comma + 1) - comma - 1);
    else uuid_ = newGuid();
    std::error_code ec;
    // The marker file ends the setup here, so no permission is asked and nothing is sent. With ec,
    // a failed lookup counts as absent instead of throwing.
    if (std::filesystem::exists(applicationDataFolder() / MARKER_FILE, ec)) return;
    if (auto secrets = OnlineLoggerSecrets::configured()) {
        try {
            // If construction throws, crypto_ stays empty and CheckCanSend() will not start
            // sending.
            crypto_.emplace(secrets->key, secrets->iv);
            secret_ = secrets->secret;
        } catch (const std::exception& e) {
            Console::logError(std::string("Online logging stays off: ") + e.what());
        }
    }
    startRoutine(CheckCanSend());
}

void InternalOnlineLogger::onDestroy() {
    // A component that has already been replaced must not clear its successor's pointer.
    if (instance == this) instance = nullptr;
}

engine::Routine InternalOnlineLogger::CheckCanSend() {
    permissionAsked_ = true;
    auto request = std::make_unique<HttpRequest>(
        siteBase() + "/uploads/LOGGER", HttpRequest::Options{.timeoutMs = permissionTimeout});
    while (!request->poll()) co_await engine::nextFrame();
    std::string answer = request->text();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!answer.empty() && blank(answer.back())) answer.pop_back();
    while (!answer.empty() && blank(answer.front())) answer.erase(answer.begin());
    // All three conditions must hold; an answer of "1\n" counts, as it was trimmed, but permission
    // without working encryption does not.
    if (request->outcome() == HttpOutcome::SUCCESS && answer == "1" && crypto_) {
        Console::log("Start online logging");
        canSend_ = true;
        startRoutine(SendData());
    }
    if (!canSend_) Console::log("Online logging is disabled");
}

engine::Routine InternalOnlineLogger::SendData() {
    while (!isQuitting_) {
        // Waits for the batch to finish before pausing, so this loop never has two uploads under
        // way.
        co_await Send();
        co_await engine::waitForSecondsRealtime(1);
    }
}

std::string InternalOnlineLogger::BatchBody(const LogDataContainer& batch, const OnlineLoggerCrypto& crypto,
                                            const std::string& secret) {
    // The signature covers the cipher text before escaping. Escaping also encodes any ";", so the
    // first one in the body is the separator.
    std::string cipher = crypto.EncryptPayload(batch.toJsonText());
    return uriEscaped(cipher) + ";" + OnlineLoggerCrypto::SignPayload(cipher, secret);
}

engine::Routine InternalOnlineLogger::Send() {
    if (!canSend_) co_await engine::nextFrame();
    std::vector<LogData> records = takeUnsent();
    // An empty queue makes no request.
    if (records.empty() || !crypto_) co_return;
    std::string body = BatchBody(LogDataContainer{std::move(records)}, *crypto_, secret_);
    auto request = std::make_unique<HttpRequest>(Data::API::APIClient::BASE_URL() + "/Logging/WriteLog", std::move(body),
                                                 "text/plain", HttpRequest::Options{.timeoutMs = 30000});
    // The answer is not looked at: a batch is sent once.
    while (!request->poll()) co_await engine::nextFrame();
}

}  // namespace OskUtils::Common::Logging::Online
