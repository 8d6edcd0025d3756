#pragma once
#include <memory>

#include "engine/Core/Component.h"
#include "engine/Scene/Prefab.h"

// Chooses the template of each new piece of the board.
class ICandyGenerator : public engine::Component {
public:
    // The template of the next new piece; null when there is none to give.
    virtual std::shared_ptr<engine::Prefab> getElement() = 0;
};
