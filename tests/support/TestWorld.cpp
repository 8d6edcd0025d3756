/*
 * Sets up an engine world for one test and drives it by hand. The constructor points process-wide
 * settings (content root, data path, headless mode, preferences) at this world, so the world made
 * last decides them. Input calls only queue events; they need a step afterwards to take effect, as
 * tap and pressKey show. The destructor resets the process state if this is the outermost world,
 * then deletes the data folder.
 */
#include "tests/support/TestWorld.h"

#include <chrono>
#include <cstdio>
#include <thread>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/Platform/Application.h"
#include "engine/Platform/Preferences.h"
#include "engine/Platform/ProcessState.h"
#include "engine/Resources/Resources.h"
#include "engine/Scene/SceneBuilder.h"
#include "engine/Scene/SceneManager.h"

using namespace engine;
namespace fs = std::filesystem;

uint64_t testSeed() {
    // A static initialiser runs once per process, so all worlds share the seed and it is printed a
    // single time.
    static const uint64_t seed = [] {
        const char* env = std::getenv("OSK_TEST_SEED");
        uint64_t s = env ? std::strtoull(env, nullptr, 10) : std::random_device{}();
        std::printf("test seed: %llu (set OSK_TEST_SEED to repeat)\n", static_cast<unsigned long long>(s));
        return s;
    }();
    return seed;
}

static fs::path makeDataDir() {
    std::string tmpl = (fs::temp_directory_path() / "osk-test-XXXXXX").string();
    char* made = mkdtemp(tmpl.data());
    return made ? fs::path(made) : fs::temp_directory_path();
}

static InputSystem& addInput(World& w) {
    auto input = std::make_unique<InputSystem>();
    // The reference is taken before the move: the world then owns the input system, and the object
    // itself stays where it is.
    InputSystem& ref = *input;
    w.addSubsystem(std::move(input));
    return ref;
}

static int openTestWorlds = 0;

// nesting_ is the first member, so it counts up before the world is built and down after the
// destructor's body. There the count still includes the dying world: 1 means the outermost, while
// an inner one sees 2 and leaves the state alone.
TestWorld::Nesting::Nesting() { ++openTestWorlds; }
TestWorld::Nesting::~Nesting() { --openTestWorlds; }

TestWorld::TestWorld(const fs::path& contentRoot)
    : world(WorldOptions{}), input(addInput(world)), random(testSeed()), dataDir(makeDataDir()) {
    Resources::setContentRoot(contentRoot);
    Application::setPersistentDataPath(dataDir);
    Application::setHeadless(true);
    Preferences::close();  // opened again in this world's data folder
}

TestWorld::~TestWorld() {
    // While the world still stands: singletons may own objects in it.
    if (openTestWorlds == 1) ProcessState::reset();
    std::error_code ec;
    fs::remove_all(dataDir, ec);
}

std::vector<GameObject*> TestWorld::loadSceneText(const std::string& json, const std::string& file) {
    nlohmann::json data;
    try {
        data = nlohmann::json::parse(json);
    } catch (const nlohmann::json::parse_error& e) {
        // Malformed text becomes a console error and an empty result, so a test can look for it in
        // the recorder.
        Console::logError(file + ": malformed data: " + e.what());
        return {};
    }
    return SceneBuilder::buildScene(world, data, file);
}

void TestWorld::loadScene(const std::string& name) { world.scenes().loadScene(name); }

void TestWorld::step(int frames) {
    for (int i = 0; i < frames; ++i) world.step();
}

bool TestWorld::stepUntilWithin(const std::function<bool()>& pred, double realSeconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!pred()) {
        // The predicate is checked before the time, so one that already holds succeeds without a
        // step, even with a limit of 0.
        if (std::chrono::steady_clock::now() > until) return false;
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void TestWorld::stepSeconds(double seconds) {
    // Rounds to the nearest frame of 1/60 s: 0.03 s is 1.8 frames, and int(1.8 + 0.5) gives 2.
    int frames = int(seconds / (1.0 / 60.0) + 0.5);
    step(frames);
}

// For touch events the finger number travels in button.
static InputEvent event(InputEvent::Kind kind, Vector2 at = {}, int button = 0, KeyCode key = KeyCode::None) {
    InputEvent e;
    e.kind = kind;
    e.position = at;
    e.button = button;
    e.key = key;
    return e;
}

void TestWorld::mouseMove(Vector2 at) { input.push(event(InputEvent::Kind::MouseMove, at)); }
void TestWorld::mouseDown(Vector2 at, int b) { input.push(event(InputEvent::Kind::MouseDown, at, b)); }
void TestWorld::mouseUp(Vector2 at, int b) { input.push(event(InputEvent::Kind::MouseUp, at, b)); }
void TestWorld::touchDown(Vector2 at, int f) { input.push(event(InputEvent::Kind::TouchDown, at, f)); }
void TestWorld::touchMove(Vector2 at, int f) { input.push(event(InputEvent::Kind::TouchMove, at, f)); }
void TestWorld::touchUp(Vector2 at, int f) { input.push(event(InputEvent::Kind::TouchUp, at, f)); }
void TestWorld::keyDown(KeyCode k) { input.push(event(InputEvent::Kind::KeyDown, {}, 0, k)); }
void TestWorld::keyUp(KeyCode k) { input.push(event(InputEvent::Kind::KeyUp, {}, 0, k)); }

void TestWorld::tap(Vector2 at) {
    touchDown(at);
    // A frame between press and release lets the game see the two in separate frames.
    step();
    touchUp(at);
    step();
}

void TestWorld::pressKey(KeyCode k) {
    keyDown(k);
    step();
    keyUp(k);
    step();
}
