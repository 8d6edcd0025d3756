#pragma once
#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "engine/Scene/Fields.h"

// Sits on a piece's explosion; the explosion's animation calls dispatchAnimDoneEvent on
// its last frame, and AnimDone tells the game which explosion is over.
class ExplosionEvent : public engine::Component {
public:
    engine::Event<engine::GameObject*> AnimDone;

    static void reflect(engine::Fields<ExplosionEvent>&) {}

    void dispatchAnimDoneEvent() { AnimDone.invoke(&gameObject()); }
};
