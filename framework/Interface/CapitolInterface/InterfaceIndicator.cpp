/*
 * Shows one of two marker objects to suit the type of the marked element; CapitolInterface calls
 * it after moving the marker there.
 */
#include "framework/Interface/CapitolInterface/InterfaceIndicator.h"

#include "engine/Platform/Console.h"
#include "engine/Scene/Scene.h"
#include "engine/Scene/ComponentRegistry.h"
#include "framework/Interface/CapitolInterface/Element.h"

namespace OskUtils::Interface::CapitolInterface {

void InterfaceIndicator::UpdateIndicator(Element& element) {
    // Both entries are checked before either is touched, so an incomplete list leaves the markers
    // unchanged.
    if (indicators.size() < 2 || !indicators[0] || !indicators[1]) {
        engine::Console::logError("Scene " + gameObject().scene()->name() + ": InterfaceIndicator needs two markers in 'indicators' (lesson, game)", this);
        return;
    }
    bool game = element.type == CapElementType::GAME;
    indicators[game ? 0 : 1]->setActive(false);
    indicators[game ? 1 : 0]->setActive(true);
}

REGISTER_COMPONENT(InterfaceIndicator);

}  // namespace OskUtils::Interface::CapitolInterface
