#pragma once
#include <optional>
#include <string>
#include <vector>

#include "framework/Interface/VirtualRevista/Areas/VirtualRevistAreas.h"

namespace OskUtils::Interface::VirtualRevista {

// Reads a page's metadata text. Keys are matched without regard to letter case and
// unknown keys are ignored. An area with a bad field is left out and reported; a text
// that is not JSON, or has no list of areas, gives nothing.
struct AreaMetadataReader {
    struct Result {
        std::optional<VirtualRevistAreas> areas;
        // "file: field: what", one per problem found.
        std::vector<std::string> problems;
    };
    static Result read(const std::string& text, const std::string& file);
};

}  // namespace OskUtils::Interface::VirtualRevista
