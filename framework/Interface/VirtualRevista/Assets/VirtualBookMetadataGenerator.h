#pragma once
#include "framework/Interface/VirtualRevista/Assets/AbstractMetadataGenerator.h"

namespace OskUtils::Interface::VirtualRevista {

// Page number + "_" + index on that page from 1: 4_1 on the left page, 5_3 on the right.
class VirtualBookMetadataGenerator : public AbstractMetadataGenerator {
public:
    std::string Generate(const DrawnArea& area, int leftPageNumber, int indexOnPage) override;
    void Reset() override {}
};

}  // namespace OskUtils::Interface::VirtualRevista
