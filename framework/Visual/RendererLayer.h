#pragma once
#include <string>

#include "engine/Core/Component.h"
#include "engine/Scene/Fields.h"

namespace OskUtils::Visual {

// Keeps the object's renderer on one sorting layer ("" leaves it alone).
class RendererLayer : public engine::Component {
public:
    std::string sortingLayer;

    static void reflect(engine::Fields<RendererLayer>& f) { f.field("sortingLayer", &RendererLayer::sortingLayer); }

    void update() override;
};

}  // namespace OskUtils::Visual
