/*
 * Base that GenericAreaManager requires of its area type: something that can give its rectangle.
 */
#pragma once
#include "framework/Interface/VirtualRevista/Areas/AreaRect.h"

namespace OskUtils::Interface::VirtualRevista {

class IAreaDefinition {
public:
    virtual ~IAreaDefinition() = default;
    virtual const AreaRect& Rect() const = 0;
};

}  // namespace OskUtils::Interface::VirtualRevista
