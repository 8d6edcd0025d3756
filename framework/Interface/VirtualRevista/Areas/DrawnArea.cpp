/*
 * Sets up a rectangle drawn by an author: start wires the remove control and the name field, then
 * lays out outline, collider, control and field from _areaRect. That layout happens once, so the
 * rectangle has to be set before start. Afterwards typing keeps _metadata current.
 */
#include "framework/Interface/VirtualRevista/Areas/DrawnArea.h"

#include <cmath>

#include "engine/Core/World.h"
#include "engine/Physics/BoxCollider2D.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/UI/RectTransform.h"
#include "framework/Common/OSKCam.h"
#include "framework/Events/MouseEventSystem.h"

namespace OskUtils::Interface::VirtualRevista {

using OskUtils::Events::MouseEventType;

void DrawnArea::start() {
    if (_removeButton)
        _removeButton->addComponent<OskUtils::Events::MouseEventSystem>().MouseEvent.add(
            *this, [this](engine::GameObject*, MouseEventType type) {
                if (type != MouseEventType::CLICK) return;
                // Listeners are told before the object is destroyed, so the pointer they get still
                // refers to a live area.
                OnDrawnAreaRemove.invoke(this);
                world().destroy(gameObject());
            });
    if (_canvas && Common::OSKCam::Instance) _canvas->worldCamera = Common::OSKCam::Instance->attachedCamera;
    if (_metadataInputField)
        _metadataInputField->onValueChanged.add(*this, [this](const std::string& text) { _metadata = text; });
    drawOutline();
    auto& trigger = gameObject().addComponent<engine::BoxCollider2D>();
    trigger.isTrigger = true;
    trigger.size = {_areaRect.width, std::abs(_areaRect.height)};
    // The control goes to the corner at x + width, y.
    if (_removeButton) _removeButton->transform().setPosition({_areaRect.x + _areaRect.width, _areaRect.y, 0});
    placeNameField();
}

void DrawnArea::drawOutline() {
    if (!_lineRenderer) return;
    float x = _areaRect.x, y = _areaRect.y, w = _areaRect.width, h = _areaRect.height;
    // Five points, the first repeated to close the loop: x 1, y 2, width 3, height 4 gives (1,2),
    // (1,6), (4,6), (4,2), (1,2).
    _lineRenderer->setPositions({{x, y, 0}, {x, y + h, 0}, {x + w, y + h, 0}, {x + w, y, 0}, {x, y, 0}});
}

void DrawnArea::placeNameField() {
    if (!_metadataInputField || !Common::OSKCam::Instance || !Common::OSKCam::Instance->attachedCamera) return;
    auto* rect = _metadataInputField->getComponent<engine::RectTransform>();
    if (!rect) return;
    engine::Vector3 centre{_areaRect.x + _areaRect.width / 2, _areaRect.y + _areaRect.height / 2, 0};
    engine::Vector3 screen = Common::OSKCam::Instance->attachedCamera->worldToScreenPoint(centre);
    // Moves the origin from the screen's corner to its middle: a point at half the reference width
    // and height becomes 0, 0.
    rect->setAnchoredPosition({screen.x - referenceWidth / 2, screen.y - referenceHeight / 2});
}

void DrawnArea::Metadata(const std::string& name) {
    // Stored here as well, so that the name holds when there is no input field.
    _metadata = name;
    if (_metadataInputField) _metadataInputField->setText(name);
}

REGISTER_COMPONENT(DrawnArea);

}  // namespace OskUtils::Interface::VirtualRevista
