#pragma once
#include <string>

#include "engine/Core/Component.h"
#include "engine/Scene/Fields.h"

namespace OskUtils::Interface {

// Loads a scene on a click: `sceneToLoad`, or the object's own name when that is blank.
class SceneLoaderButton : public engine::Component {
public:
    std::string sceneToLoad;

    static void reflect(engine::Fields<SceneLoaderButton>& f) { f.field("sceneToLoad", &SceneLoaderButton::sceneToLoad); }
    void start() override;
    bool load();
};

}  // namespace OskUtils::Interface
