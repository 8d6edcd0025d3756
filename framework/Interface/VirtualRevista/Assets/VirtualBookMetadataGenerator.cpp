/*
 * Names a drawn area by its page and its index, which comes in from 0: left page 8, right side,
 * index 0 gives 9_1.
 */
#include "framework/Interface/VirtualRevista/Assets/VirtualBookMetadataGenerator.h"

#include "framework/Interface/VirtualRevista/Areas/DrawnArea.h"

namespace OskUtils::Interface::VirtualRevista {

std::string VirtualBookMetadataGenerator::Generate(const DrawnArea& area, int leftPageNumber, int indexOnPage) {
    int page = leftPageNumber + (area.Side() == DrawAreaSide::Right ? 1 : 0);
    return std::to_string(page) + "_" + std::to_string(indexOnPage + 1);
}

}  // namespace OskUtils::Interface::VirtualRevista
