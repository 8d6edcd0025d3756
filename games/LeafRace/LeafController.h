#pragma once
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/Fields.h"

// A special leaf of the race: a bug that lands on it is carried `positionChange` leaves on
// (back when negative). A leaf whose name holds "trambulina" throws the bug with the
// trampoline that is its first child.
class LeafController : public engine::Component {
public:
    static constexpr const char* TRAMPOLINE_MARK = "trambulina";

    // Shown while the carry is announced.
    engine::Ref<engine::GameObject> arrow;
    int positionChange = 0;
    // The bug faces the other way once it has been carried.
    bool changeDirection = false;

    static void reflect(engine::Fields<LeafController>& f) {
        f.field("arrow", &LeafController::arrow)
            .field("positionChange", &LeafController::positionChange)
            .field("changeDirection", &LeafController::changeDirection);
    }


    bool isTrampoline() const { return gameObject().name().find(TRAMPOLINE_MARK) != std::string::npos; }
    // The trampoline of a trampoline leaf; null for any other leaf, or one without children.
    engine::GameObject* trampoline() const;
};
