// What a settings change costs the main thread: the range check, both stores written
// and synced, the change event. And what reading a settings file costs at start-up.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Platform/Application.h"
#include "engine/Platform/Console.h"
#include "engine/Platform/Preferences.h"
#include "engine/Resources/Resources.h"
#include "framework/Data/IO/AndroidSaveFileIO.h"
#include "framework/Data/SaveDataManager.h"

using namespace OskUtils::Data;
namespace fs = std::filesystem;

namespace {
// The first call makes the folder and points the engine at it; later calls return the same path.
// Benchmarks call it before they build a SaveDataManager, so that settings land in the temporary
// folder. mkdtemp replaces the six X in tmpl's own buffer, which is why the string must be
// writable.
fs::path dataFolder() {
    static const fs::path folder = [] {
        std::string tmpl = (fs::temp_directory_path() / "osk-bench-XXXXXX").string();
        fs::path made = mkdtemp(tmpl.data());
        engine::Console::setQuiet(true);
        engine::Resources::setContentRoot(OSK_CONTENT_DIR);
        engine::Application::setPersistentDataPath(made);
        return made;
    }();
    return folder;
}

void SettingsChange(benchmark::State& state) {
    dataFolder();
    SaveDataManager settings({"OSK", "settings"});
    int changes = 0;
    settings.SettingsChanged().add([&](SettingsType) { ++changes; });
    float volume = 0;
    for (auto _ : state) {
        // Each pass has to set a value different from the last, or there would be no change to
        // measure. The volume climbs by 0.01 until it is just above 0.9, then returns to 0.
        volume = volume > 0.9f ? 0.0f : volume + 0.01f;
        settings.sfxVolume(volume);
    }
    benchmark::DoNotOptimize(changes);
}
BENCHMARK(SettingsChange)->Unit(benchmark::kMillisecond);

void SettingsOpen(benchmark::State& state) {
    dataFolder();
    { SaveDataManager first({"OSK", "settings"}); }
    // The manager made and dropped above keeps first-run work out of the timing. Each pass times
    // the destructor as well as the opening.
    for (auto _ : state) {
        SaveDataManager settings({"OSK", "settings"});
        benchmark::DoNotOptimize(settings.sfxVolume());
    }
}
BENCHMARK(SettingsOpen)->Unit(benchmark::kMicrosecond);

void StoredTextDecode(benchmark::State& state) {
    dataFolder();
    { SaveDataManager first({"OSK", "settings"}); }
    IO::AndroidSaveFileIO store;
    for (auto _ : state) benchmark::DoNotOptimize(store.ReadFile("OSK", "settings", true));
}
BENCHMARK(StoredTextDecode)->Unit(benchmark::kMicrosecond);
}  // namespace

// Written out instead of BENCHMARK_MAIN because the temporary folder must be removed after the
// last benchmark. Preferences are closed before their folder goes, and the error_code overload
// keeps a failed removal from throwing.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    engine::Preferences::close();
    std::error_code ec;
    fs::remove_all(dataFolder(), ec);
    return 0;
}
