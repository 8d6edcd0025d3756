#pragma once
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Scene/Fields.h"
#include "framework/Events/MouseEventType.h"

namespace OskUtils::Interface::VirtualRevista {

// One clickable area over a double page: invisible until hovered, then tinted; tells
// its listeners its name when hovered or clicked.
class ClickablePageArea : public engine::Component {
public:
    static constexpr const char* rectTexture = "Draw/rect";

    engine::Event<std::string> OnAreaClick;
    engine::Event<std::string> OnAreaOver;
    engine::Event<> OnAreaExit;
    engine::Color _overlayColorVector{0.25f, 0.25f, 0.25f, 0.25f};
    // Events are passed on only while true.
    bool CaptureEvents = true;

    static void reflect(engine::Fields<ClickablePageArea>& f) {
        f.field("_metadata", &ClickablePageArea::_metadata)
            .field("_overlayColorVector", &ClickablePageArea::_overlayColorVector)
            .field("CaptureEvents", &ClickablePageArea::CaptureEvents);
    }
    void start() override;

    const std::string& Metadata() const { return _metadata; }
    engine::SpriteRenderer* areaRenderer() const { return _areaRenderer.get(); }

    // Places the area over the rectangle (lower-left corner x, y; world units).
    void InitArea(float x, float y, float width, float height, const std::string& name);
    void ShowOverlay(bool show);

private:
    void onPointer(OskUtils::Events::MouseEventType type);

    std::string _metadata;
    engine::Ref<engine::SpriteRenderer> _areaRenderer;
};

}  // namespace OskUtils::Interface::VirtualRevista
