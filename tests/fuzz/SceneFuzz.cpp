// Fuzzes content JSON loading: the text as a scene file, read and parsed by the content
// reader, built by the scene builder (objects, templates, references, every registered
// component's fields through their codecs) and woken as a loaded scene is. The volume's
// own templates are there to be named. Nothing is caught: a bad scene is reported in the
// log and the rest is built, so any exception is a crash.
#include <cstdint>
#include <filesystem>

#include "engine/Core/World.h"
#include "engine/Scene/SceneManager.h"
#include "tests/fuzz/FuzzContent.h"

namespace {
void copyTemplates(const std::filesystem::path& root) {
    static bool copied = [&] {
        std::error_code ec;
        std::filesystem::copy(OSK_CONTENT_DIR "/templates", root / "templates", std::filesystem::copy_options::recursive, ec);
        return true;
    }();
    (void)copied;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzContent& content = fuzz::FuzzContent::get();
    copyTemplates(content.root());
    content.write("scenes/Fuzz.json", data, size);
    engine::World world;
    world.scenes().loadScene("Fuzz");
    return 0;
}
