#pragma once
#include "engine/Core/Component.h"
#include "engine/Scene/Fields.h"

namespace OskUtils::Visual {

// Reports, every frame, the font size that the object's self-fitting text actually uses
// (its UI text, or its world text when it has no UI text).
class ActualFontSize : public engine::Component {
public:
    float FontSize = 0;

    static void reflect(engine::Fields<ActualFontSize>& f) { f.field("FontSize", &ActualFontSize::FontSize); }

    void update() override;
};

}  // namespace OskUtils::Visual
