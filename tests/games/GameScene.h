#pragma once
#include <string>

#include "engine/Core/Math.h"

class TestWorld;

// What every game test does around a game scene of the volume.
namespace GameTest {
// The navigator, navigation events, the pending film record, the outro screen's game,
// the chapters and the sound manager outlive a world; a test starts and ends without them.
void forgetProcessState();
// A 1920x1080 screen, nothing left from an earlier test, and the printed seed.
void prepareProcess();
// As the application opens it: the real loading screen covers every change of scene.
void openScene(TestWorld& t, const std::string& scene);
// A member placed before the test world: the process is prepared before the world exists
// and forgotten after it has gone.
struct Process {
    Process() { prepareProcess(); }
    ~Process() { forgetProcessState(); }
};
// A tap where the child sees this point of the world.
void tapWorldPoint(TestWorld& t, engine::Vector3 world);
}  // namespace GameTest
