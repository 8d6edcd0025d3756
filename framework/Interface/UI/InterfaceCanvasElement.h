#pragma once
#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/UI/Canvas.h"

namespace OskUtils::Interface::UI {

// Base of the home screen's overlays: each switches the scene's pointer input off while
// it is open and says when it has closed.
class InterfaceCanvasElement : public engine::Component {
public:
    engine::Event<InterfaceCanvasElement&> ElementClosed;
    engine::Ref<engine::Canvas> canvas;

    void awake() override;
    virtual void dispatchClosed() { ElementClosed.invoke(*this); }
    virtual void Activate() = 0;
    virtual void closeMe() = 0;

protected:
    // The scene's pointer events, on or off.
    static void setPointerInput(bool on);
    // Shows or hides the overlay's object.
    void show(bool visible) { gameObject().setActive(visible); }
    // Runs `then` a little later even if the overlay's object is hidden meanwhile; never
    // once the overlay is gone.
    void afterSeconds(double seconds, std::function<void()> then);
};

}  // namespace OskUtils::Interface::UI
