#pragma once
#include <string>
#include <vector>

namespace OskUtils::Data::Connectivity {

// One configured probe: "network"."connectivityProbes" of the product file, in order.
struct ProbeSetting {
    std::string url;  // "" for an entry that could not be read: that probe fails
    bool authoritative = false;

    // The configured probes; a missing or malformed list gives an error line naming the
    // file and the field, and whatever entries could be read.
    static std::vector<ProbeSetting> configured(const std::string& productFile = "product.json");
};

}  // namespace OskUtils::Data::Connectivity
