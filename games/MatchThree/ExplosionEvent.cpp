/*
 * Registers the component and makes dispatchAnimDoneEvent callable from an animation.
 */
#include "games/MatchThree/ExplosionEvent.h"

#include "engine/Render/AnimationMessages.h"
#include "engine/Scene/ComponentRegistry.h"

REGISTER_COMPONENT(ExplosionEvent);
REGISTER_ANIMATION_METHOD(ExplosionEvent, dispatchAnimDoneEvent);
