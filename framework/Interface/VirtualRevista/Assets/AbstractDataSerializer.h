#pragma once
#include <string>
#include <vector>

namespace OskUtils::Interface::VirtualRevista {

class DrawnArea;

// Authoring: turns the drawn areas of a double page into the text to store.
class AbstractDataSerializer {
public:
    virtual ~AbstractDataSerializer() = default;
    virtual std::string GetData(const std::vector<DrawnArea*>& areas) = 0;
};

}  // namespace OskUtils::Interface::VirtualRevista
