/*
 * Builds a hoverable, clickable rectangle in the page scene and turns raw pointer events into its
 * own three events. InitArea gives the object its place, name, transparent sprite and a collider
 * of matching size; start subscribes to the pointer. From then on onPointer passes hovers and
 * clicks on with the name and recolours the sprite through ShowOverlay.
 */
#include "framework/Interface/VirtualRevista/Areas/ClickablePageArea.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Physics/BoxCollider2D.h"
#include "engine/Scene/ComponentRegistry.h"
#include "framework/Events/MouseEventProccessor.h"
#include "framework/Events/MouseEventSystem.h"

namespace OskUtils::Interface::VirtualRevista {

using OskUtils::Events::MouseEventType;

void ClickablePageArea::InitArea(float x, float y, float width, float height, const std::string& name) {
    _metadata = name;
    // The object sits at the rectangle's centre, matching the sprite's 0.5, 0.5 pivot: x 1 and
    // width 4 put it at 3.
    transform().setPosition({x + width / 2, y + height / 2, 0});
    // Cut from the shared rectangle picture so that it covers the area at the picture's
    // own density (a vector picture's pixels per unit follow the quality level).
    std::shared_ptr<engine::Sprite> sprite;
    if (auto rect = engine::Sprite::load(rectTexture)) {
        float ppu = rect->pixelsPerUnit();
        auto& texture = rect->texture();
        // World units become pixels here and are capped at the texture: width 2 at 100 pixels per
        // unit asks for 200 pixels, and a texture 150 wide gives 150.
        float w = std::min(width * ppu, float(texture->width()));
        float h = std::min(height * ppu, float(texture->height()));
        sprite = engine::Sprite::create(texture, {0, 0, w, h}, {0.5f, 0.5f}, ppu, name);
    }
    auto& renderer = gameObject().addComponent<engine::SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.sortingLayerName = "Default";
    renderer.sortingOrder = 1;
    // Invisible through its colour, so showing the overlay is just a colour change.
    renderer.color = engine::Color::clear();
    _areaRenderer = &renderer;
    auto& collider = gameObject().addComponent<engine::BoxCollider2D>();
    // Read after the sprite is set, so the collider takes the size that is really drawn; without a
    // sprite it falls back to the requested size.
    engine::Vector3 size = renderer.bounds().size();
    collider.size = sprite ? engine::Vector2{size.x, size.y} : engine::Vector2{width, height};
}

void ClickablePageArea::start() {
    gameObject().addComponent<OskUtils::Events::MouseEventSystem>().MouseEvent.add(
        *this, [this](engine::GameObject*, MouseEventType type) { onPointer(type); });
    // A setting of the shared processor, not of this one area.
    OskUtils::Events::MouseEventProccessor::Instance().captureMouseMouveEvents = true;
}

// ENTER is left out: the overlay shows from the second frame over the area on.
void ClickablePageArea::onPointer(MouseEventType type) {
    // While capture is off the overlay is not touched either, so it keeps its last colour.
    if (!CaptureEvents) return;
    switch (type) {
        case MouseEventType::OVER:
            OnAreaOver.invoke(_metadata);
            ShowOverlay(true);
            break;
        case MouseEventType::EXIT:
            OnAreaExit.invoke();
            ShowOverlay(false);
            break;
        case MouseEventType::CLICK: OnAreaClick.invoke(_metadata); break;
        default: break;
    }
}

void ClickablePageArea::ShowOverlay(bool show) {
    // The renderer handle is empty until InitArea has run.
    if (_areaRenderer) _areaRenderer->color = show ? _overlayColorVector : engine::Color::clear();
}

REGISTER_COMPONENT(ClickablePageArea);

}  // namespace OskUtils::Interface::VirtualRevista
