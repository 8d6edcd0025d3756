#pragma once
#include <curl/curl.h>
#include <sys/socket.h>

#include <string>

namespace OskUtils::Data::API {

// The one rule every request of this application obeys: it goes to this machine only.
// Hosts are numeric loopback addresses (127.0.0.0/8, ::1) or "localhost", which the
// requests pin to 127.0.0.1 so that no name is ever resolved.
class LoopbackAddress {
public:
    // Why the address may not be requested; "" when it may.
    static std::string refusal(const std::string& url);
    // The same for an address already parsed by the HTTP library.
    static std::string refusal(CURLU* parsed);

    static bool isLoopbackHost(const std::string& host);
    static bool isLocalhostName(const std::string& host);
    // The last guard, at connect time: the socket address is a loopback one.
    static bool isLoopbackSocket(const sockaddr* address);
};

}  // namespace OskUtils::Data::API
