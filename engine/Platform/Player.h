#pragma once
#include <functional>

#include "engine/Platform/LaunchOptions.h"

namespace engine {

class World;

// Runs the main loop: one World::step per frame until the application quits or the
// frame limit is reached. Headless runs step as fast as they can on the fixed clock;
// others pace themselves to 60 frames a second by sleeping.
class Player {
public:
    explicit Player(const LaunchOptions& options) : options_(options) {}

    // `setUp` installs the subsystems and loads the first scene. Returns the exit code.
    int run(const std::function<void(World&)>& setUp);

private:
    LaunchOptions options_;
};

}  // namespace engine
