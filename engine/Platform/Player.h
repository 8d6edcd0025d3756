#pragma once
#include <functional>

#include "engine/Platform/LaunchOptions.h"

namespace engine {

class World;

// Runs the main loop: opens the window (offscreen when headless) with its drawing
// device, then one World::step per frame until the application quits or the frame limit
// is reached. Windowed runs pace themselves to the display (vsync, or 60 frames a second
// by sleeping) and stand still while in the background unless the application runs in
// the background; headless runs step as fast as they can on the fixed clock.
class Player {
public:
    explicit Player(const LaunchOptions& options) : options_(options) {}

    // `setUp` installs the subsystems and loads the first scene. Returns the exit code.
    int run(const std::function<void(World&)>& setUp);

private:
    LaunchOptions options_;
};

}  // namespace engine
