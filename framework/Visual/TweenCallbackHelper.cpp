/*
 * Forwards three methods, registered for animations to call, to one event each; listeners on the
 * events do the actual work.
 */
#include "framework/Visual/TweenCallbackHelper.h"

#include "engine/Core/GameObject.h"
#include "engine/Render/AnimationMessages.h"
#include "engine/Scene/ComponentRegistry.h"

namespace OskUtils::Visual {

REGISTER_COMPONENT(TweenCallbackHelper);
REGISTER_ANIMATION_METHOD(TweenCallbackHelper, dispatchWithObject);
REGISTER_ANIMATION_METHOD(TweenCallbackHelper, dispatchWithString);
REGISTER_ANIMATION_METHOD(TweenCallbackHelper, dispatchWithCurrent);

void TweenCallbackHelper::dispatchWithObject(engine::GameObject* object) {
    if (TweenEventObject.empty()) return;
    // Listeners get a null object replaced by the helper's own, so they need not handle a call
    // without an argument.
    TweenEventObject.invoke(object ? object : &gameObject());
}

void TweenCallbackHelper::dispatchWithString(const std::string& text) { TweenEventString.invoke(text); }

void TweenCallbackHelper::dispatchWithCurrent() { TweenEventTarget.invoke(*this); }

}  // namespace OskUtils::Visual
