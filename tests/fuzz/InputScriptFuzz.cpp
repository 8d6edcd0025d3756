// Fuzzes input scripts (--script FILE): the text as a script file, loaded as a run loads
// it and played by the script runner for a few frames, with a scene load and a console
// line for its cues to wait for. Nothing is caught; a run does not catch either.
#include <cstdint>
#include <memory>

#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/Input/InputScript.h"
#include "engine/Platform/ScriptRunner.h"
#include "engine/Scene/SceneManager.h"
#include "tests/fuzz/FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzContent& content = fuzz::FuzzContent::get();
    static bool scene = [&] {
        const char empty[] = R"({"objects": []})";
        content.write("scenes/Interface.json", reinterpret_cast<const uint8_t*>(empty), sizeof empty - 1);
        return true;
    }();
    (void)scene;
    std::filesystem::path file = content.root() / "script.txt";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    std::optional<engine::InputScript> script = engine::InputScript::load(file);
    if (!script) return 0;
    engine::World world;
    auto owned = std::make_unique<engine::InputSystem>();
    engine::InputSystem& input = *owned;
    world.addSubsystem(std::move(owned));
    engine::ScriptRunner runner(std::move(*script), input, nullptr, world.scenes());
    for (int frame = 0; frame < 4; ++frame) {
        runner.poll();
        world.step();
        if (frame == 1) world.scenes().loadScene("Interface");
        if (frame == 2) engine::Console::log("Processing:c2i1");
    }
    return 0;
}
