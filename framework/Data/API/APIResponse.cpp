/*
 * Turns the envelope's status member into an APIStatus, accepting a number or a name.
 */
#include "framework/Data/API/APIResponse.h"

namespace OskUtils::Data::API {

APIStatus readAPIStatus(const nlohmann::json* status) {
    if (!status) return APIStatus::OK;
    if (status->is_number_integer()) {
        int value = status->get<int>();
        if (value == 0 || value == 1) return APIStatus(value);
    } else if (status->is_string()) {
        for (auto& [name, value] : enumEntries(APIStatus{}))
            if (status->get<std::string>() == name) return value;
    }
    // Reached by other numbers, unknown or lower-case names, and an explicit null, which unlike an
    // absent status is an error.
    throw std::runtime_error("\"Status\" is neither OK (0) nor ERROR (1): " + status->dump());
}

}  // namespace OskUtils::Data::API
