#include "engine/Platform/Player.h"

#include <chrono>
#include <csignal>
#include <thread>

#include "engine/Audio/AudioSystem.h"
#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/Platform/Application.h"

namespace engine {

namespace {
void onSignal(int) { Application::quit(0); }
}  // namespace

int Player::run(const std::function<void(World&)>& setUp) {
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    Application::setHeadless(options_.headless);

    WorldOptions wo;
    wo.fixedClock = options_.headless;
    World world(wo);
    world.addSubsystem(std::make_unique<InputSystem>());
    world.addSubsystem(std::make_unique<AudioSystem>());
    setUp(world);

    using clock = std::chrono::steady_clock;
    const auto frameTime = std::chrono::microseconds(16667);
    auto next = clock::now();
    long frames = 0;
    while (!Application::quitRequested()) {
        if (options_.frames && frames >= *options_.frames) break;
        world.step();
        ++frames;
        if (!options_.headless) {
            next += frameTime;
            auto now = clock::now();
            if (next < now) next = now;
            std::this_thread::sleep_until(next);
        }
    }
    world.quit();
    return Application::exitCode();
}

}  // namespace engine
