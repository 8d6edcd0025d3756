#pragma once
#include <string>

namespace OskUtils::Interface::VirtualRevista {

class DrawnArea;

// Authoring: names the areas drawn over a double page.
class AbstractMetadataGenerator {
public:
    virtual ~AbstractMetadataGenerator() = default;
    virtual std::string Generate(const DrawnArea& area, int leftPageNumber, int indexOnPage) = 0;
    virtual void Reset() = 0;
};

}  // namespace OskUtils::Interface::VirtualRevista
