/*
 * Reads the list of connectivity probes from the product file. Faults are logged with file, field
 * and index, and reading goes on, so one bad entry does not cost the others.
 */
#include "framework/Data/Connectivity/ProbeSetting.h"

#include <nlohmann/json.hpp>

#include "engine/Platform/Console.h"
#include "engine/Resources/Resources.h"

namespace OskUtils::Data::Connectivity {

using engine::Console;

std::vector<ProbeSetting> ProbeSetting::configured(const std::string& productFile) {
    const std::string field = "\"network\".\"connectivityProbes\"";
    const nlohmann::json* product = engine::Resources::contentJson(productFile);
    // Stays null when the file, the "network" object or the list is absent, so the single check
    // below covers all these cases.
    const nlohmann::json* list = nullptr;
    if (product && product->is_object()) {
        auto network = product->find("network");
        if (network != product->end() && network->is_object()) {
            auto probes = network->find("connectivityProbes");
            if (probes != network->end()) list = &*probes;
        }
    }
    if (!list || !list->is_array()) {
        Console::logError(productFile + ": " + field + " is missing or not a list; no connectivity probe can run");
        return {};
    }
    std::vector<ProbeSetting> settings;
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& entry = (*list)[i];
        std::string at = productFile + ": " + field + "[" + std::to_string(i) + "]";
        // An entry without a readable url is still added, which keeps it in the count of testers:
        // with four entries, one of them unreadable, two connections are still needed.
        ProbeSetting setting;
        if (!entry.is_object() || !entry.contains("url") || !entry["url"].is_string()) {
            Console::logError(at + ".\"url\" is missing or not a text; this probe fails");
        } else {
            setting.url = entry["url"].get<std::string>();
        }
        // Leaving the field out is allowed and logs nothing; a value of another type, such as the
        // number 1, is logged and leaves the default false.
        if (entry.is_object() && entry.contains("authoritative")) {
            if (entry["authoritative"].is_boolean()) setting.authoritative = entry["authoritative"].get<bool>();
            else Console::logError(at + ".\"authoritative\" is not true or false; taken as false");
        }
        settings.push_back(std::move(setting));
    }
    return settings;
}

}  // namespace OskUtils::Data::Connectivity
