/*
 * Copies the size in use from the object's text into FontSize once a frame; with neither kind of
 * text present, the last value stays.
 */
#include "framework/Visual/ActualFontSize.h"

#include "engine/Core/GameObject.h"
#include "engine/Render/TextRenderer.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/UI/Text.h"

namespace OskUtils::Visual {

REGISTER_COMPONENT(ActualFontSize);

void ActualFontSize::update() {
    if (auto* text = getComponent<engine::Text>()) FontSize = text->fontSizeUsed();
    else if (auto* world = getComponent<engine::TextRenderer>()) FontSize = world->fontSizeUsed();
}

}  // namespace OskUtils::Visual
