/*
 * Decides whether an address points at this machine, either from URL text or from a socket
 * address. The text path lets libcurl split the URL, admits http and https, then judges the host;
 * it returns the reason for a refusal, and an empty string means accepted. No name is looked up on
 * the way.
 */
#include "framework/Data/API/LoopbackAddress.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <memory>

namespace OskUtils::Data::API {

namespace {
struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct TextDeleter {
    void operator()(char* p) const { curl_free(p); }
};
using UrlPtr = std::unique_ptr<CURLU, UrlDeleter>;
using TextPtr = std::unique_ptr<char, TextDeleter>;

// A part that is absent or can't be read comes back as "", which refusal() then rejects as a
// scheme or host. libcurl allocates the text, so it has to go back through curl_free.
std::string part(CURLU* url, CURLUPart which) {
    char* raw = nullptr;
    if (curl_url_get(url, which, &raw, 0) != CURLUE_OK || !raw) return "";
    TextPtr text(raw);
    return text.get();
}

std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}
}  // namespace

std::string LoopbackAddress::refusal(const std::string& url) {
    UrlPtr parsed(curl_url());
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return "\"" + url + "\" is not an address";
    return refusal(parsed.get());
}

std::string LoopbackAddress::refusal(CURLU* parsed) {
    std::string scheme = lower(part(parsed, CURLUPART_SCHEME));
    if (scheme != "http" && scheme != "https") return "only http and https addresses are requested, not \"" + scheme + "\"";
    std::string host = part(parsed, CURLUPART_HOST);
    if (!isLoopbackHost(host)) return "the host \"" + host + "\" is not a loopback address";
    return "";
}

bool LoopbackAddress::isLocalhostName(const std::string& host) { return lower(host) == "localhost"; }

bool LoopbackAddress::isLoopbackHost(const std::string& host) {
    if (isLocalhostName(host)) return true;
    // inet_pton takes only the plain dotted form: no octal, hex or short forms.
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    std::string bare = host;
    // libcurl returns IPv6 hosts in brackets, which inet_pton rejects, so "[::1]" becomes "::1"
    // first.
    if (bare.size() > 2 && bare.front() == '[' && bare.back() == ']') bare = bare.substr(1, bare.size() - 2);
    in6_addr v6{};
    return inet_pton(AF_INET6, bare.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

bool LoopbackAddress::isLoopbackSocket(const sockaddr* address) {
    if (!address) return false;
    if (address->sa_family == AF_INET)
        return (ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr) >> 24) == 127;
    if (address->sa_family == AF_INET6)
        return IN6_IS_ADDR_LOOPBACK(&reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr);
    return false;
}

}  // namespace OskUtils::Data::API
