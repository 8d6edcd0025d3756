/*
 * Base that GenericAreaManager requires of its collection type: areas handed out by reference.
 */
#pragma once
#include <vector>

namespace OskUtils::Interface::VirtualRevista {

template <class TArea>
class IMetadataCollection {
public:
    virtual ~IMetadataCollection() = default;
    virtual const std::vector<TArea>& Areas() const = 0;
};

}  // namespace OskUtils::Interface::VirtualRevista
