/*
 * Opens the contents overlay with the scene's pointer input off; closing hides it at once but
 * raises ElementClosed 0.1 seconds later.
 */
#include "framework/Interface/UI/CuprinsCanvas.h"

#include "engine/Scene/ComponentRegistry.h"

namespace OskUtils::Interface::UI {

REGISTER_COMPONENT(CuprinsCanvas);

void CuprinsCanvas::start() {
    if (closeButton) closeButton->onClick.add(*this, [this] { closeMe(); });
}

void CuprinsCanvas::Activate() {
    setPointerInput(false);
    show(true);
}

void CuprinsCanvas::closeMe() {
    show(false);
    afterSeconds(0.1, [this] { dispatchClosed(); });
}

}  // namespace OskUtils::Interface::UI
