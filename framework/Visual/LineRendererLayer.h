#pragma once
#include <string>

#include "engine/Core/Component.h"
#include "engine/Scene/Fields.h"

namespace OskUtils::Visual {

// Keeps the object's line renderer on one sorting layer ("" leaves it alone).
class LineRendererLayer : public engine::Component {
public:
    std::string sortingLayer;

    static void reflect(engine::Fields<LineRendererLayer>& f) {
        f.field("sortingLayer", &LineRendererLayer::sortingLayer);
    }

    void update() override;
};

}  // namespace OskUtils::Visual
