#pragma once
#include "engine/Core/Component.h"
#include "engine/Scene/Fields.h"
#include "framework/Interface/InterfacePlayList/InterfaceAction.h"

namespace OskUtils::Interface::CapitolInterface {

using InterfacePlayList::CapElementType;
using InterfacePlayList::IElement;

// One activity on the chapter screen; its type and number tie it to an action of the list.
class Element : public engine::Component, public IElement {
public:
    CapElementType type = CapElementType::LESSON;
    int ElementID = 0;
    // Set on a freshly placed element: read type and number from the object's name.
    bool tryToResolve = false;

    static void reflect(engine::Fields<Element>& f) {
        f.field("type", &Element::type).field("ElementID", &Element::ElementID).field("tryToResolve", &Element::tryToResolve);
    }

    CapElementType getElementType() const override { return type; }
    int getElementID() const override { return ElementID; }
    bool isSameElementMetadata(const IElement& other) const override;
    bool isSameElementMetadata(const IElement* other) const { return other && isSameElementMetadata(*other); }

    void update() override;
    // Type from "lesson"/"part" or "game"/"joc" in the name, number from its last digit.
    void resolveFromName();
};

}  // namespace OskUtils::Interface::CapitolInterface
