#pragma once
#include "engine/Scene/Fields.h"
#include "engine/Scene/SceneBuilder.h"

namespace engine {

class GameObject;

// Writes an object tree back to scene data. References inside the tree become
// {"key": n}, references outside it {"id": n}, so that a copy built from the data points
// into itself and still reaches the rest of the world.
class SceneWriter {
public:
    static Json write(const GameObject& root);
};

}  // namespace engine
