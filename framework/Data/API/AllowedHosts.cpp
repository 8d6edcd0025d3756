/*
 * Decides which hosts the application may send requests to. fromProduct() gathers address strings
 * from the product settings, and add() reduces each to a host name in hosts_. refusal() then tests
 * a URL against that set and returns the reason it is turned down, or an empty string when it may
 * be requested. Stored and tested hosts both pass through bare(), so they compare in the same
 * form.
 */
#include "framework/Data/API/AllowedHosts.h"

#include <arpa/inet.h>
#include <nlohmann/json.hpp>

#include <memory>

#include "engine/Resources/Resources.h"
#include "framework/Data/API/LoopbackAddress.h"

namespace OskUtils::Data::API {

namespace {
struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
using UrlPtr = std::unique_ptr<CURLU, UrlDeleter>;

// Copies the text because curl allocates it and it must be released with curl_free(). An absent
// part reads as an empty string.
std::string part(CURLU* url, CURLUPart which) {
    char* raw = nullptr;
    if (curl_url_get(url, which, &raw, 0) != CURLUE_OK || !raw) return "";
    std::string text = raw;
    curl_free(raw);
    return text;
}

// Tells a part that is present but empty from one that is absent, which part() cannot do.
bool hasPart(CURLU* url, CURLUPart which) {
    char* raw = nullptr;
    bool present = curl_url_get(url, which, &raw, 0) == CURLUE_OK && raw;
    curl_free(raw);
    return present;
}

// Changes ASCII letters only, so the result does not depend on the locale.
std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

// curl returns IPv6 hosts in brackets, which inet_pton does not accept: "[::1]" becomes "::1".
std::string bare(std::string host) {
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    return lower(host);
}

// Expects a host that went through bare(), since brackets would defeat inet_pton and an upper-case
// "0X" would miss the prefix test.
bool isAddressLiteral(const std::string& host) {
    in_addr v4{};
    in6_addr v6{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1 || inet_pton(AF_INET6, host.c_str(), &v6) == 1) return true;
    // The forms that resolvers also read as numbers: "2130706433", "127.1", "0x7f.1".
    std::string last = host.substr(host.find_last_of('.') == std::string::npos ? 0 : host.find_last_of('.') + 1);
    if (last.rfind("0x", 0) == 0) return true;
    // The last label decides: "127.1" ends in "1" and counts as an address, while a name ending in
    // letters such as "com" does not.
    return !last.empty() && last.find_first_not_of("0123456789") == std::string::npos;
}

// Accepts a string, a list, or an object with a "url" member, nested to any depth; other values
// are skipped. A list holding "a" and an object whose "url" is "b" yields both.
void collect(const nlohmann::json& value, std::vector<std::string>& out) {
    if (value.is_string()) out.push_back(value.get<std::string>());
    else if (value.is_array())
        for (const auto& item : value) collect(item, out);
    else if (value.is_object() && value.contains("url")) collect(value["url"], out);
}
}  // namespace

AllowedHosts::AllowedHosts(const std::vector<std::string>& addresses) {
    for (const std::string& address : addresses) add(address);
}

// Entries that cannot be used are dropped silently, so a mistyped setting shows up later as a
// refusal of its host.
void AllowedHosts::add(const std::string& address) {
    UrlPtr parsed(curl_url());
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, address.c_str(), 0) != CURLUE_OK) return;
    std::string scheme = lower(part(parsed.get(), CURLUPART_SCHEME));
    if (scheme != "http" && scheme != "https") return;
    if (hasPart(parsed.get(), CURLUPART_USER) || hasPart(parsed.get(), CURLUPART_PASSWORD)) return;
    std::string host = bare(part(parsed.get(), CURLUPART_HOST));
    // Only the host is kept: scheme, port and path of the configured address place no limit on
    // later requests.
    if (!host.empty()) hosts_.insert(host);
}

AllowedHosts AllowedHosts::fromProduct(const std::string& productFile) {
    std::vector<std::string> addresses;
    const nlohmann::json* product = engine::Resources::contentJson(productFile);
    if (product && product->is_object()) {
        // "caBundle" sits among the network addresses but is not one; caBundle() reads it
        // separately.
        if (auto network = product->find("network"); network != product->end() && network->is_object())
            for (const auto& [key, value] : network->items())
                if (key != "caBundle") collect(value, addresses);
        for (const char* key : {"STREAMING_URL_BASE", "DOWNLOAD_URL_BASE"})
            if (auto it = product->find(key); it != product->end()) collect(*it, addresses);
    }
    return AllowedHosts(addresses);
}

std::string AllowedHosts::caBundle(const std::string& productFile) {
    const nlohmann::json* product = engine::Resources::contentJson(productFile);
    if (!product || !product->is_object()) return "";
    auto network = product->find("network");
    if (network == product->end() || !network->is_object()) return "";
    auto bundle = network->find("caBundle");
    return bundle != network->end() && bundle->is_string() ? bundle->get<std::string>() : "";
}

bool AllowedHosts::names(const std::string& host) const { return hosts_.count(bare(host)) > 0; }

// Without a scheme the text does not parse, as curl is given no flag to guess one, and it is
// refused as not an address.
std::string AllowedHosts::refusal(const std::string& url) const {
    UrlPtr parsed(curl_url());
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return "\"" + url + "\" is not an address";
    return refusal(parsed.get());
}

std::string AllowedHosts::refusal(CURLU* parsed) const {
    std::string scheme = lower(part(parsed, CURLUPART_SCHEME));
    if (scheme != "http" && scheme != "https") return "only http and https addresses are requested, not \"" + scheme + "\"";
    if (hasPart(parsed, CURLUPART_USER) || hasPart(parsed, CURLUPART_PASSWORD))
        return "an address with a user name or password is never requested";
    std::string host = part(parsed, CURLUPART_HOST);
    bool loopback = LoopbackAddress::isLoopbackHost(host);
    // Other numeric addresses are refused even when the product lists them. A loopback one passes
    // this step but must still be listed.
    if (!loopback && isAddressLiteral(bare(host))) return "the host \"" + host + "\" is not a loopback address";
    if (!names(host)) return "the host \"" + host + "\" is not one of the product's addresses";
    // Plain http is left to loopback hosts, even if the product's own entry for another host was
    // written with http.
    if (!loopback && scheme != "https") return "the host \"" + host + "\" is asked over https only";
    return "";
}

}  // namespace OskUtils::Data::API
