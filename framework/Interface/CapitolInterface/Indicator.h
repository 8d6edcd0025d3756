#pragma once
#include "engine/Core/Component.h"

namespace OskUtils::Interface::CapitolInterface {

class Element;

// The marker on the chapter screen's active element; shows itself to suit the element.
class Indicator : public engine::Component {
public:
    virtual void UpdateIndicator(Element& element) = 0;
};

}  // namespace OskUtils::Interface::CapitolInterface
