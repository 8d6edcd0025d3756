#include "framework/Visual/TweenCleaner.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Scene/ComponentRegistry.h"

namespace OskUtils::Visual {

REGISTER_COMPONENT(TweenCleaner);

void TweenCleaner::awake() {
    Done.add(*this, [this](engine::GameObject&) {
        // A destroy is carried out at the end of the frame.
        world().destroy(gameObject());
    });
}

}  // namespace OskUtils::Visual
