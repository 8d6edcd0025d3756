#pragma once
#include <functional>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Platform/Screen.h"
#include "engine/Render/LineRenderer.h"
#include "engine/Scene/Fields.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/InputField.h"
#include "framework/Interface/VirtualRevista/Areas/DrawAreaSide.h"

namespace OskUtils::Interface::VirtualRevista {

class DrawnArea;
using DrawnAreaDelegate = std::function<void(DrawnArea*)>;

// Authoring: one rectangle drawn over a double page, with its outline, a field for its
// name and a control that removes it.
class DrawnArea : public engine::Component {
public:
    // The reference canvas the name field is laid out on, centred on the screen.
    static constexpr float referenceWidth = engine::Screen::referenceWidth, referenceHeight = engine::Screen::referenceHeight;

    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::InputField> _metadataInputField;
    engine::Ref<engine::LineRenderer> _lineRenderer;
    engine::Ref<engine::GameObject> _removeButton;
    std::string _metadata;
    engine::Rect _areaRect;  // minimum corner x, y and width, height (world units)

    engine::Event<DrawnArea*> OnDrawnAreaRemove;

    static void reflect(engine::Fields<DrawnArea>& f) {
        f.field("_canvas", &DrawnArea::_canvas)
            .field("_metadataInputField", &DrawnArea::_metadataInputField)
            .field("_lineRenderer", &DrawnArea::_lineRenderer)
            .field("_removeButton", &DrawnArea::_removeButton)
            .field("_metadata", &DrawnArea::_metadata)
            .field("_areaRect", &DrawnArea::_areaRect);
    }
    void start() override;

    DrawAreaSide Side() const { return _areaRect.x > 0 ? DrawAreaSide::Right : DrawAreaSide::Left; }
    const std::string& Metadata() const { return _metadata; }
    void Metadata(const std::string& name);

private:
    void drawOutline();
    void placeNameField();
};

}  // namespace OskUtils::Interface::VirtualRevista
