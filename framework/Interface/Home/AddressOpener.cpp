/*
 * Hands a web address to the desktop's opener program once it has passed three checks in open: its
 * form, the product file's network settings, and the allowed hosts. The settings are looked up
 * again on each call, and missing or malformed ones count as none, so then nothing is opened. The
 * start itself goes through the replaceable launcher, by default spawnDetached.
 */
#include "framework/Interface/Home/AddressOpener.h"

#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sys/wait.h>

#include <thread>
#include <vector>

#include "engine/Platform/Console.h"
#include "engine/Scene/Fields.h"
#include "engine/Resources/Resources.h"
#include "framework/Data/API/AllowedHosts.h"

extern char** environ;

namespace OskUtils::Interface {

AddressOpener::Launcher AddressOpener::launcher = &AddressOpener::spawnDetached;

namespace {
const engine::Json* networkSection() {
    const engine::Json* product = engine::Resources::contentJson("product.json");
    if (!product || !product->is_object()) return nullptr;
    auto it = product->find("network");
    if (it == product->end() || !it->is_object()) return nullptr;
    return &*it;
}

bool hasPrefix(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }
}  // namespace

bool AddressOpener::isHttpAddress(const std::string& address) {
    // The length of the scheme, 7 or 8, with 0 for any other; an address of just that length has
    // no host and is refused.
    std::size_t schemeEnd = hasPrefix(address, "http://") ? 7 : hasPrefix(address, "https://") ? 8 : 0;
    if (schemeEnd == 0 || address.size() == schemeEnd) return false;
    // One argument, nothing a receiving program could read as a second word.
    for (char c : address)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    return true;
}

bool AddressOpener::isConfigured(const std::string& address) {
    const engine::Json* network = networkSection();
    if (!network) return false;
    for (auto it = network->begin(); it != network->end(); ++it) {
        if (!it->is_string()) continue;
        std::string base = it->get<std::string>();
        if (base.empty() || !isHttpAddress(base)) continue;
        if (address == base) return true;
        // Under a base means past its path's end, not merely sharing a host-name prefix.
        if (hasPrefix(address, base) && (base.back() == '/' || address[base.size()] == '/')) return true;
    }
    return false;
}

std::string AddressOpener::configuredAddress(const std::string& key) {
    const engine::Json* network = networkSection();
    if (!network) return "";
    auto it = network->find(key);
    return it != network->end() && it->is_string() ? it->get<std::string>() : "";
}

std::string AddressOpener::siteAddress() { return configuredAddress("siteBase"); }

std::string AddressOpener::storeAddress() { return configuredAddress("storeBase"); }

bool AddressOpener::open(const std::string& address) {
    if (!isHttpAddress(address)) {
        engine::Console::logError("Refused to open \"" + address + "\": not an http(s) address");
        return false;
    }
    if (!isConfigured(address)) {
        engine::Console::logError("Refused to open \"" + address + "\": not an address of the product's network settings");
        return false;
    }
    if (std::string refusal = Data::API::AllowedHosts::fromProduct().refusal(address); !refusal.empty()) {
        engine::Console::logError("Refused to open \"" + address + "\": " + refusal);
        return false;
    }
    if (!launcher || !launcher(OPENER, address)) {
        engine::Console::logError("Could not start " + std::string(OPENER) + " for " + address);
        return false;
    }
    return true;
}

bool AddressOpener::spawnDetached(const std::string& program, const std::string& address) {
    // The argument list must end in a null pointer; the casts only satisfy the C signature, and
    // the strings are not changed.
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(address.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp searches PATH and returns an error number, 0 for success; true therefore means
    // the program was started, not that a page was shown.
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    // The opener hands the address to the browser and ends quickly; reap it off the main thread.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

}  // namespace OskUtils::Interface
