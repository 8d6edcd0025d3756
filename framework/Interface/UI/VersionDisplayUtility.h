#pragma once
#include "engine/Core/GameObject.h"

namespace OskUtils::Interface::UI {

// The version label in a corner of the screen, over everything.
class VersionDisplayUtility {
public:
    static constexpr const char* FONT = "Fonts & Materials/LiberationSans SDF";
    // Returns the label's canvas object.
    static engine::GameObject& ShowAppVersion();
};

}  // namespace OskUtils::Interface::UI
