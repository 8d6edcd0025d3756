#pragma once
#include "engine/Core/Component.h"
#include "engine/Scene/Fields.h"

namespace OskUtils::Interface::CapitolInterface {

// Placed on a chapter container: turns its numbered children into alternating lesson and
// game elements (1, 2, 3, 4 → lesson 1, game 1, lesson 2, game 2), then removes itself.
class CapButtonResolver : public engine::Component {
public:
    static void reflect(engine::Fields<CapButtonResolver>&) {}
    void awake() override;
};

}  // namespace OskUtils::Interface::CapitolInterface
