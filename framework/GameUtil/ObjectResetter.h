#pragma once
#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Scene/Fields.h"

namespace OskUtils::GameUtil {

// Remembers where its object stood, how large and how turned it was (and, with
// ResetColor, its sprite's colour) and puts it back on DoReset.
class ObjectResetter : public engine::Component {
public:
    bool ResetColor = false;
    engine::Vector3 originalPosition;  // world
    engine::Vector3 originalScale;     // local
    engine::Vector3 originalRotation;  // world Euler angles, degrees
    engine::Color originalColor;
    engine::Ref<engine::SpriteRenderer> sRenderer;

    static void reflect(engine::Fields<ObjectResetter>& f) { f.field("ResetColor", &ObjectResetter::ResetColor); }

    void awake() override { GetOriginal(); }

    // Takes a new snapshot. With ResetColor on an object without a sprite renderer it
    // throws InvalidOperationException, after the transform is already taken.
    void GetOriginal();
    void DoReset();
};

}  // namespace OskUtils::GameUtil
