#pragma once
#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "engine/Scene/Fields.h"

namespace OskUtils::Interface {

// A button whose place others read (to aim a highlight or a hand at it).
class InterfaceClickableButton : public engine::Component {
public:
    static void reflect(engine::Fields<InterfaceClickableButton>&) {}

    // The world position of its object.
    engine::Vector3 Position() const;
    // The button stays where the scene put it: a write is ignored.
    void Position(engine::Vector3) {}
};

}  // namespace OskUtils::Interface
