/*
 * Draws a sprite through a gray-scale material that all instances share as a starting point, while
 * the amount is set on each renderer's own copy. Changes arrive through setIntensity or by writing
 * the intensity field, which update notices by comparing it with oldItensity.
 */
#include "framework/Visual/OSKGrayscale.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"

namespace OskUtils::Visual {

REGISTER_COMPONENT(OSKGrayscale);

std::shared_ptr<engine::Material> OSKGrayscale::GrayScaleMaterial;

void OSKGrayscale::awake() {
    if (!GrayScaleMaterial) {
        if (auto shader = engine::Shader::find("Sprites/OSKGrayScale"))
            GrayScaleMaterial = std::make_shared<engine::Material>(shader);
    }
    renderer = getComponent<engine::SpriteRenderer>();
    if (!renderer) {
        engine::Console::logWarning("OSKGrayscale is on " + gameObject().path() + ", which has no sprite renderer", this);
        return;
    }
    if (GrayScaleMaterial) {
        renderer->setSharedMaterial(GrayScaleMaterial);
        // Has to precede SetEffectIntensity, which does nothing while this is false.
        grayed_ = true;
        SetEffectIntensity(intensity);
        oldItensity = intensity;
    } else {
        engine::Console::logWarning("Could not load OSKGrayScale shader!!!!", this);
        // Without the shader the sprite turns slightly see-through instead, and later intensity
        // changes have no effect.
        renderer->color.a = 0.75f;
    }
}

void OSKGrayscale::setIntensity(float value) {
    // Both are set together so that update does not apply the same value again.
    intensity = oldItensity = value;
    SetEffectIntensity(value);
}

void OSKGrayscale::SetEffectIntensity(float value) {
    if (!grayed_ || !renderer) return;
    // The renderer's own copy: other sprites keep their amounts.
    renderer->material().setFloat("_EffectAmount", std::clamp(value, 0.0f, 1.0f));
}

void OSKGrayscale::update() {
    // Compares stored values only, so the effect of SetGrayScale or SetColored lasts until the
    // intensity itself changes.
    if (intensity == oldItensity) return;
    oldItensity = intensity;
    SetEffectIntensity(intensity);
}

}  // namespace OskUtils::Visual
