#pragma once
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Math.h"

namespace engine {
class SpriteRenderer;
}

namespace OskUtils::Common {

// The object's component of type T; a new one when it has none.
template <class T>
T& GetOrAddComponent(engine::GameObject& object) {
    return object.getOrAddComponent<T>();
}
template <class T>
T& GetOrAddComponent(engine::Component& onObject) {
    return onObject.gameObject().getOrAddComponent<T>();
}

// Colours every sprite renderer of the renderer's object and of all its descendants,
// inactive ones included.
void SetColorWithChildren(engine::SpriteRenderer& renderer, engine::Color color);

// The object's direct children, in order.
std::vector<engine::GameObject*> getChildren(const engine::GameObject& object);

}  // namespace OskUtils::Common
