#pragma once
#include <memory>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Render/Material.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Scene/Fields.h"

namespace OskUtils::Visual {

// Turns its sprite gray to a degree: 0 = the sprite's own colours, 1 = fully gray.
// Every sprite keeps its own degree.
class OSKGrayscale : public engine::Component {
public:
    // Made from "Sprites/OSKGrayScale" by the first one that wakes.
    static std::shared_ptr<engine::Material> GrayScaleMaterial;

    float intensity = 1;
    float oldItensity = 1;  // the value last applied
    engine::Ref<engine::SpriteRenderer> renderer;

    static void reflect(engine::Fields<OSKGrayscale>& f) { f.field("intensity", &OSKGrayscale::intensity); }

    float Intensity() const { return intensity; }
    // Stores and applies the intensity.
    void setIntensity(float value);
    // Apply full gray or full colour without storing it.
    void SetGrayScale() { SetEffectIntensity(1); }
    void SetColored() { SetEffectIntensity(0); }
    // Applies an intensity, clamped to 0..1.
    void SetEffectIntensity(float value);

    void awake() override;
    void update() override;

private:
    bool grayed_ = false;  // the renderer draws with the gray-scale material
};

}  // namespace OskUtils::Visual
