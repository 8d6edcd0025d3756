/*
 * Carries out one HTTP request with libcurl's multi interface, without blocking in poll. The first
 * poll calls begin, which checks the address and sets up a transfer; later polls drive it until
 * transferEnded either finishes the request or calls begin again for a redirection. Each hop thus
 * passes the same host check and shares one deadline counted from started_. The C callbacks
 * receive and openSocket cannot throw, so they leave flags that transferEnded turns into an
 * outcome.
 */
#include "framework/Data/API/HttpRequest.h"

#include <sys/socket.h>

#include <mutex>

#include "framework/Common/Logging/OSKLogger.h"
#include "framework/Data/API/LoopbackAddress.h"

namespace OskUtils::Data::API {

using Common::Logging::OSKLogger;

namespace {
void initialiseLibrary() {
    // curl_global_init must run before other libcurl use; call_once holds back requests made at
    // the same time on other threads until it is done.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Copies the part and frees libcurl's own string. A part that is absent gives "".
std::string urlPart(CURLU* url, CURLUPart which, unsigned flags = 0) {
    char* raw = nullptr;
    if (curl_url_get(url, which, &raw, flags) != CURLUE_OK || !raw) return "";
    std::string text = raw;
    curl_free(raw);
    return text;
}

// Keys and values are escaped one by one, so their own "&" and "=" cannot split a field: a = "b
// c", d = "1&2" becomes "a=b%20c&d=1%262".
std::string encodeForm(CURL* easy, const FormFields& form) {
    std::string out;
    auto escape = [easy](const std::string& text) {
        char* raw = curl_easy_escape(easy, text.data(), int(text.size()));
        std::string escaped = raw ? raw : "";
        curl_free(raw);
        return escaped;
    };
    for (const auto& [key, value] : form) {
        if (!out.empty()) out += '&';
        out += escape(key) + "=" + escape(value);
    }
    return out;
}
}  // namespace

// The allowed hosts, the bundle and the limits are read here and kept, so later hops do not go
// back to product.json. AllowedHosts::fromProduct() ties construction to the main thread. A limit
// of zero or less in the options means the product's.
HttpRequest::HttpRequest(std::string url, Options options)
    : url_(std::move(url)), options_(options), allowed_(AllowedHosts::fromProduct()), caBundle_(AllowedHosts::caBundle()) {
    initialiseLibrary();
    RequestLimits product = RequestLimits::fromProduct();
    if (options_.timeoutMs <= 0) options_.timeoutMs = product.timeoutMs;
    if (options_.maxAnswerBytes <= 0) options_.maxAnswerBytes = product.maxAnswerBytes;
    multi_ = curl_multi_init();
    easy_ = curl_easy_init();
}

// The delegated constructor runs first, so easy_ exists when the form is encoded.
HttpRequest::HttpRequest(std::string url, FormFields form, Options options) : HttpRequest(std::move(url), options) {
    post_ = true;
    postBody_ = encodeForm(easy_, form);
}

HttpRequest::HttpRequest(std::string url, std::string body, std::string contentType, Options options)
    : HttpRequest(std::move(url), options) {
    post_ = true;
    postBody_ = std::move(body);
    contentType_ = std::move(contentType);
}

HttpRequest::~HttpRequest() {
    // The order matters: the easy handle leaves the multi handle before the lists and the address
    // it points to are freed, and both handles go last.
    if (attached_) curl_multi_remove_handle(multi_, easy_);
    releaseHop();
    curl_easy_cleanup(easy_);
    curl_multi_cleanup(multi_);
}

void HttpRequest::releaseHop() {
    curl_slist_free_all(headers_);
    curl_slist_free_all(resolve_);
    // Reset to null, so that the next call, from begin or the destructor, does not free them
    // twice.
    headers_ = resolve_ = nullptr;
    if (hopUrl_) curl_url_cleanup(hopUrl_);
    hopUrl_ = nullptr;
}

bool HttpRequest::poll() {
    if (isDone()) return true;
    if (!begun_) {
        begun_ = true;
        started_ = std::chrono::steady_clock::now();
        begin(url_);
        if (isDone()) return true;
    }
    if (cancelled_.load()) {
        finish(HttpOutcome::CONNECTION_ERROR, "Request cancelled");
        return true;
    }
    int running = 0;
    curl_multi_perform(multi_, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        // The result is passed by value, since the message is no longer valid once the handle is
        // removed. The loop stops here because transferEnded may already have attached the next
        // hop.
        transferEnded(message->data.result);
        break;
    }
    return isDone();
}

// Blocks the calling thread until the request is done. Each wait lasts at most 1000 ms and ends
// early on traffic or when cancel() wakes it.
void HttpRequest::perform() {
    while (!poll()) curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
}

void HttpRequest::cancel() {
    // Only a flag and a wake-up, so another thread may call it; whoever drives poll() ends the
    // request.
    cancelled_.store(true);
    curl_multi_wakeup(multi_);
}

void HttpRequest::begin(const std::string& url) {
    releaseHop();
    hopUrl_ = curl_url();
    std::string reason = curl_url_set(hopUrl_, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK
                             ? allowed_.refusal(hopUrl_)
                             : "\"" + url + "\" is not an address";
    if (!reason.empty()) {
        OSKLogger::LogError("Refused to request " + url + ": " + reason);
        finish(HttpOutcome::REFUSED, "Refused: " + reason);
        return;
    }
    // The deadline covers the redirections too.
    auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started_);
    // With a timeout of 10000 ms and 7500 ms spent on earlier hops, this one gets 2500 ms.
    long limit = options_.timeoutMs - long(spent.count());
    if (limit <= 0) {
        finish(HttpOutcome::CONNECTION_ERROR, "Request timeout");
        return;
    }
    body_.clear();
    bodyLost_ = false;
    received_.store(0);
    errorBuffer_[0] = '\0';
    // Clears the options of the previous hop, so everything this hop needs has to be set again
    // below.
    curl_easy_reset(easy_);
    // The same parsed address that was checked is used, so check and transfer cannot read the text
    // differently. libcurl does not copy it; hopUrl_ must live until the transfer is over.
    curl_easy_setopt(easy_, CURLOPT_CURLU, hopUrl_);
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_PROXY, "");  // a proxy from the environment could lead anywhere
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caBundle_.empty()) curl_easy_setopt(easy_, CURLOPT_CAINFO, caBundle_.c_str());
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);  // followed here, each hop checked
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &HttpRequest::receive);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy_, CURLOPT_OPENSOCKETFUNCTION, &HttpRequest::openSocket);
    curl_easy_setopt(easy_, CURLOPT_OPENSOCKETDATA, this);
    curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, limit);
    // An announced length over the limit ends the transfer before its body.
    curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(options_.maxAnswerBytes));
    if (!options_.keepAlive) {
        curl_easy_setopt(easy_, CURLOPT_FORBID_REUSE, 1L);
        headers_ = curl_slist_append(headers_, "Connection: close");
    }
    // Without a type of its own a POST goes out with libcurl's default, the form encoding.
    if (post_ && !contentType_.empty()) headers_ = curl_slist_append(headers_, ("Content-Type: " + contentType_).c_str());
    if (headers_) curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
    std::string host = urlPart(hopUrl_, CURLUPART_HOST);
    // Remembered for openSocket, which sees only the resolved address and not the host name.
    hopIsLoopback_ = LoopbackAddress::isLoopbackHost(host);
    if (LoopbackAddress::isLocalhostName(host)) {
        // Pinned, so that the name never reaches a resolver.
        std::string port = urlPart(hopUrl_, CURLUPART_PORT, CURLU_DEFAULT_PORT);
        resolve_ = curl_slist_append(resolve_, (host + ":" + port + ":127.0.0.1").c_str());
        curl_easy_setopt(easy_, CURLOPT_RESOLVE, resolve_);
    }
    if (post_) {
        curl_easy_setopt(easy_, CURLOPT_POST, 1L);
        // The explicit size lets a body contain zero bytes. libcurl keeps only the pointer, so
        // postBody_ must not change during the transfer.
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE, long(postBody_.size()));
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, postBody_.c_str());
    } else {
        curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
    }
    curl_multi_add_handle(multi_, easy_);
    attached_ = true;
}

void HttpRequest::transferEnded(CURLcode code) {
    curl_multi_remove_handle(multi_, easy_);
    attached_ = false;
    // The flags are looked at before the code: when receive stops a transfer, libcurl reports just
    // a write error, which would hide the real cause.
    if (cancelled_.load()) return finish(HttpOutcome::CONNECTION_ERROR, "Request cancelled");
    if (tooLarge_ || code == CURLE_FILESIZE_EXCEEDED) return endTooLarge();
    if (bodyLost_) return finish(HttpOutcome::CONNECTION_ERROR, "The answer could not be kept (out of memory)");
    if (code != CURLE_OK)
        return finish(HttpOutcome::CONNECTION_ERROR, errorBuffer_[0] ? errorBuffer_ : curl_easy_strerror(code));
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    char* location = nullptr;
    // libcurl gives the target as a full address even though it does not follow it. A 3xx answer
    // without a target, such as 304, falls through and counts as SUCCESS.
    if (options_.followRedirects && status >= 300 && status < 400 &&
        curl_easy_getinfo(easy_, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location) {
        if (++redirects_ > MAX_REDIRECTS) return finish(HttpOutcome::CONNECTION_ERROR, "Too many redirections");
        std::string next = location;  // owned by the handle, which begin() resets
        // As browsers do: 303, and 301/302 after a POST, continue as GET.
        if (status == 303 || (post_ && (status == 301 || status == 302))) post_ = false;
        // Statuses not turned into GET, such as 307 and 308, send postBody_ again to the new
        // address.
        url_ = next;
        begin(next);
        return;
    }
    status_ = status;
    if (status >= 400) return finish(HttpOutcome::HTTP_ERROR, "HTTP error " + std::to_string(status));
    finish(HttpOutcome::SUCCESS, "");
}

void HttpRequest::endTooLarge() {
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status_);
    body_.clear();
    // clear() alone would keep the buffer, which may be nearly as large as the limit.
    body_.shrink_to_fit();
    finish(HttpOutcome::TOO_LARGE, "The answer is larger than " + std::to_string(options_.maxAnswerBytes) + " bytes");
}

void HttpRequest::finish(HttpOutcome outcome, std::string error) {
    outcome_ = outcome;
    error_ = std::move(error);
    // Stored last and with release, so a thread that reads done_ with acquire also sees the
    // outcome and the error.
    done_.store(true, std::memory_order_release);
}

// libcurl is C: nothing may be thrown through it. A failure in a callback ends the
// transfer and is kept as its error.
size_t HttpRequest::receive(char* data, size_t size, size_t count, void* self) noexcept {
    auto* request = static_cast<HttpRequest*>(self);
    if (request->cancelled_.load()) return 0;  // ends the transfer
    // Checked before appending, so body_ never exceeds the limit: with a limit of 1000 and 900
    // bytes held, a piece of 100 is kept and one of 200 ends the transfer.
    if (int64_t(request->body_.size() + size * count) > request->options_.maxAnswerBytes) {
        request->tooLarge_ = true;
        return 0;
    }
    try {
        request->body_.append(data, size * count);
    } catch (...) {
        request->bodyLost_ = true;  // no allocation here: the failure may be one
        return 0;
    }
    // Relaxed is enough for a mere progress count; it does not make body_ readable from other
    // threads.
    request->received_.fetch_add(int64_t(size * count), std::memory_order_relaxed);
    return size * count;
}

curl_socket_t HttpRequest::openSocket(void* self, curlsocktype, curl_sockaddr* address) noexcept {
    // A loopback host must stay on this machine whatever a resolver says.
    if (static_cast<HttpRequest*>(self)->hopIsLoopback_ && !LoopbackAddress::isLoopbackSocket(&address->addr)) {
        try {
            OSKLogger::LogError("Refused to connect to an address outside this machine");
        } catch (...) {
            // Refused all the same; only the line is lost.
        }
        // libcurl takes this as a failed connection to that address, so no byte is sent to it.
        return CURL_SOCKET_BAD;
    }
    // Close-on-exec keeps the socket from being inherited by programs started meanwhile, such as
    // the curl tool.
    return socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

}  // namespace OskUtils::Data::API
