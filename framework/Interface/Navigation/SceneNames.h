#pragma once

namespace OskUtils::Interface::Navigation {

// The fixed names of the framework's own scenes.
struct SceneNames {
    static constexpr const char* INTERFACE = "Interface";                    // the home screen
    static constexpr const char* INTERFACE_CAPITOL = "Interface_Capitol";    // the chapter screen
    static constexpr const char* VIDEO_PLAYER = "VideoPlayer";               // the films
    static constexpr const char* DIFFICULTY_SELECTOR = "DifficultySelector";  // the difficulty choice
};

}  // namespace OskUtils::Interface::Navigation
