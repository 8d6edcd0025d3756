#pragma once
#include <curl/curl.h>

#include <set>
#include <string>
#include <vector>

namespace OskUtils::Data::API {

// The hosts that requests, redirections, probes and opened pages may go to: exactly
// those that the product's addresses name. A loopback host (127.0.0.0/8, ::1,
// "localhost") may be asked over http; any other host only over https and only by name,
// so that certificate verification always has a name to check. User-info in an address
// is refused outright: a name before an "@" reads as the host to people, not to parsers.
class AllowedHosts {
public:
    AllowedHosts() = default;
    explicit AllowedHosts(const std::vector<std::string>& addresses);

    // The addresses of the product file's "network" section (every text in it and every
    // probe's "url") and its STREAMING_URL_BASE and DOWNLOAD_URL_BASE. Main thread only.
    static AllowedHosts fromProduct(const std::string& productFile = "product.json");

    // Why the address may not be requested; "" when it may.
    std::string refusal(const std::string& url) const;
    std::string refusal(CURLU* parsed) const;

    bool names(const std::string& host) const;

    // "network"."caBundle" of product.json: a file of the certificate authorities that
    // https answers must chain to, in place of the system's; "" for the system's.
    static std::string caBundle(const std::string& productFile = "product.json");
    const std::set<std::string>& hosts() const { return hosts_; }

private:
    void add(const std::string& address);
    std::set<std::string> hosts_;  // lower case, IPv6 without brackets
};

}  // namespace OskUtils::Data::API
