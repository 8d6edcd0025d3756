/*
 * Slides a control between two places with a linear tween. Show and Hide only choose the target;
 * moveTo starts from wherever the control is now, so turning round half-way causes no jump. The
 * showing flag flips at once, before the slide has ended.
 */
#include "framework/Interface/Video/VideoControlElement.h"

#include "engine/Core/Transform.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Tween/Ease.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/RectTransform.h"

namespace OskUtils::Interface::Video {

REGISTER_COMPONENT(VideoControlElement);

void VideoControlElement::Show(float speed) {
    showing = true;
    moveTo(visiblePosition, speed);
}

void VideoControlElement::Hide(float speed) {
    showing = false;
    moveTo(hiddenPosition, speed);
}

void VideoControlElement::moveTo(engine::Vector3 target, float speed) {
    // The running tween must stop first, or two tweens would write the position in turn.
    move_.kill(false);
    float span = (visiblePosition - hiddenPosition).magnitude();
    float left = (target - currentPosition()).magnitude();
    // With no distance or no time there is nothing to animate, so the control lands on the target
    // directly.
    if (span <= 0 || speed <= 0 || left <= 0) {
        place(target);
        return;
    }
    timeCalculator_ = Visual::TimeCalculator(span, speed);
    // With places 100 apart and a speed of 2, a control 25 from its target takes 0.5.
    double duration = timeCalculator_.calcTime(left);
    move_ = engine::Tweens::to<engine::Vector3>(
                *this, [this] { return currentPosition(); }, [this](engine::Vector3 at) { place(at); }, target, duration)
                .setEase(engine::Ease::Linear);
}

engine::Vector3 VideoControlElement::currentPosition() const {
    if (auto* rect = getComponent<engine::RectTransform>()) {
        engine::Vector2 at = rect->anchoredPosition();
        return {at.x, at.y, 0};
    }
    return transform().position();
}

void VideoControlElement::place(engine::Vector3 at) {
    if (auto* rect = getComponent<engine::RectTransform>()) {
        rect->setAnchoredPosition({at.x, at.y});
        return;
    }
    transform().setPosition(at);
}

// The tween's callbacks hold this component's pointer, so it must not outlive the component.
void VideoControlElement::onDestroy() { move_.kill(false); }

}  // namespace OskUtils::Interface::Video
