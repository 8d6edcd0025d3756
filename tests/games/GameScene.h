#pragma once
#include <string>

#include "engine/Core/Math.h"

class TestWorld;

// What every game test does around a game scene of the volume.
namespace GameTest {
// A 1920x1080 screen and the printed seed (the test world starts from a fresh process state).
void prepareProcess();
// As the application opens it: the real loading screen covers every change of scene.
void openScene(TestWorld& t, const std::string& scene);
// A member placed before the test world: the process is prepared before the world exists.
struct Process {
    Process() { prepareProcess(); }
};
// A tap where the child sees this point of the world.
void tapWorldPoint(TestWorld& t, engine::Vector3 world);
}  // namespace GameTest
