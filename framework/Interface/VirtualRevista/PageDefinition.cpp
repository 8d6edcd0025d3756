/*
 * Searches and joins a double page's numbers in their stored order.
 */
#include "framework/Interface/VirtualRevista/PageDefinition.h"

#include <algorithm>

namespace OskUtils::Interface::VirtualRevista {

bool PageDefinition::contains(int pageNr) const {
    return std::find(pageNumbers.begin(), pageNumbers.end(), pageNr) != pageNumbers.end();
}

std::string PageDefinition::ToString() const {
    std::string text;
    for (int n : pageNumbers) {
        // No dash goes before the first number, so a lone page 1 gives "1".
        if (!text.empty()) text += "-";
        text += std::to_string(n);
    }
    return text;
}

}  // namespace OskUtils::Interface::VirtualRevista
