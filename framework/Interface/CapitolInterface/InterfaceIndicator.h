/*
 * Declares the indicator that swaps two scene objects by element type, with the pair filled in
 * through the reflected field.
 */
#pragma once
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/Fields.h"
#include "framework/Interface/CapitolInterface/Indicator.h"

namespace OskUtils::Interface::CapitolInterface {

// Two marker pictures: entry 0 for lessons, entry 1 for games.
class InterfaceIndicator : public Indicator {
public:
    // The order matters, as UpdateIndicator picks by index; it needs both entries set.
    std::vector<engine::Ref<engine::GameObject>> indicators;

    static void reflect(engine::Fields<InterfaceIndicator>& f) { f.field("indicators", &InterfaceIndicator::indicators); }

    void UpdateIndicator(Element& element) override;
};

}  // namespace OskUtils::Interface::CapitolInterface
