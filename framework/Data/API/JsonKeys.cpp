/*
 * Tries the exact key before scanning without regard to letter case, so with both "Version" and
 * "version" present the requested spelling wins.
 */
#include "framework/Data/API/JsonKeys.h"

#include <strings.h>

namespace OskUtils::Data::API {

const nlohmann::json* findKey(const nlohmann::json& object, const std::string& key) {
    if (!object.is_object()) return nullptr;
    if (auto exact = object.find(key); exact != object.end()) return &*exact;
    for (auto it = object.begin(); it != object.end(); ++it)
        if (strcasecmp(it.key().c_str(), key.c_str()) == 0) return &*it;
    return nullptr;
}

}  // namespace OskUtils::Data::API
