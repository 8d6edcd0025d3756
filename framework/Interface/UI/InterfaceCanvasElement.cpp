/*
 * Gives the overlays their common services: the canvas found on waking, the switch for pointer
 * events and a delayed call.
 */
#include "framework/Interface/UI/InterfaceCanvasElement.h"

#include "engine/Core/GameObject.h"
#include "engine/Tween/Tweens.h"
#include "framework/Events/MouseEventProccessor.h"

namespace OskUtils::Interface::UI {

void InterfaceCanvasElement::awake() { canvas = getComponent<engine::Canvas>(); }

void InterfaceCanvasElement::setPointerInput(bool on) { Events::MouseEventProccessor::Instance().setCaptureEvents(on); }

void InterfaceCanvasElement::afterSeconds(double seconds, std::function<void()> then) {
    // Callers may capture a bare `this` in `then`, because the Ref is tested just before the call.
    engine::Tweens::delayedCall(seconds, [self = engine::Ref<InterfaceCanvasElement>(this), then = std::move(then)] {
        if (self) then();
    });
}

}  // namespace OskUtils::Interface::UI
