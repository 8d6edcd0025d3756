/*
 * Builds a launched text object: it places the object, fills in the label, adds the body and hands
 * over to Geom for the push.
 */
#include "framework/Common/FloatingText.h"

#include "engine/Core/World.h"
#include "engine/Physics/Rigidbody2D.h"
#include "engine/Render/TextRenderer.h"
#include "framework/Common/Geom.h"

namespace OskUtils::Common {

engine::GameObject& FloatingText::makeFloatingText(const std::string& text, engine::Vector3 position, engine::Color color,
                                                   const std::string& fontName) {
    engine::GameObject& go = engine::World::current().createObject("floatingT");
    go.transform().setPosition(position);
    auto& label = go.addComponent<engine::TextRenderer>();
    label.text = text;
    label.color = color;
    label.font = fontName;
    auto& body = go.addComponent<engine::Rigidbody2D>();
    engine::Vector3 from = go.transform().position();
    // The bounds are read only after text and font are set, since the launch direction comes from
    // them.
    engine::Vector3 halfSize = label.bounds().extents;
    // launchObj normalises the distance, so the factor 6 does not change the strength. A half-size
    // of (4, 3) gives the offset (24, 18), length 30, and a force of (32, 24).
    Geom::launchObj(body, from, from + engine::Vector3{halfSize.x, halfSize.y, 0} * 6, 40);
    return go;
}

}  // namespace OskUtils::Common
