#pragma once
#include <functional>
#include <string>

namespace OskUtils::Interface {

// Opens web addresses in the desktop's browser, but only the product's own: an http(s)
// address from the "network" section of the product file.
class AddressOpener {
public:
    // The program that is handed the address as its one argument.
    static constexpr const char* OPENER = "xdg-open";

    // Starts the opener without a shell; false when it could not be started.
    using Launcher = std::function<bool(const std::string& program, const std::string& address)>;
    static Launcher launcher;

    static bool isHttpAddress(const std::string& address);
    // True when the address is one of the configured ones or lies under one of them.
    static bool isConfigured(const std::string& address);
    // Logs why and returns false when the address is refused.
    static bool open(const std::string& address);
    // The configured site ("siteBase"); "" when there is none.
    static std::string siteAddress();
    // The configured store page ("storeBase"); "" when there is none.
    static std::string storeAddress();

    static bool spawnDetached(const std::string& program, const std::string& address);

private:
    // The text under `key` in the "network" section; "" when there is none.
    static std::string configuredAddress(const std::string& key);
};

}  // namespace OskUtils::Interface
