/*
 * Takes a snapshot of the object on awake and writes it back on DoReset, which leaves the snapshot
 * unchanged and so can be repeated. A later GetOriginal replaces what a reset returns to.
 */
#include "framework/GameUtil/ObjectResetter.h"

#include "engine/Core/GameObject.h"
#include "engine/Scene/ComponentRegistry.h"
#include "framework/Common/Exceptions.h"

namespace OskUtils::GameUtil {

REGISTER_COMPONENT(ObjectResetter);

void ObjectResetter::GetOriginal() {
    originalPosition = transform().position();
    originalScale = transform().localScale();
    originalRotation = transform().eulerAngles();
    if (!ResetColor) return;
    sRenderer = getComponent<engine::SpriteRenderer>();
    if (!sRenderer)
        throw Common::InvalidOperationException("ObjectResetter on '" + gameObject().path() +
                                                "': ResetColor is set but the object has no SpriteRenderer attached");
    originalColor = sRenderer->color;
}

void ObjectResetter::DoReset() {
    transform().setPosition(originalPosition);
    transform().setLocalScale(originalScale);
    transform().setEulerAngles(originalRotation);
    // If ResetColor was switched on only after the snapshot, sRenderer is still empty and the
    // colour stays as it is.
    if (ResetColor && sRenderer) sRenderer->color = originalColor;
}

}  // namespace OskUtils::GameUtil
