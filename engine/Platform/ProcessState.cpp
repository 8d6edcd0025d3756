/*
 * Runs the resets registered by upper layers, newest first, and then the engine's own list, so a
 * layer is reset while the engine state beneath it is still untouched.
 */
#include "engine/Platform/ProcessState.h"

#include <utility>

#include "engine/Platform/Application.h"
#include "engine/Platform/Preferences.h"
#include "engine/Platform/QualitySettings.h"
#include "engine/Platform/Screen.h"
#include "engine/Render/FontLibrary.h"
#include "engine/Video/MpvLibrary.h"

namespace engine {

namespace {
// A local static is built on first use, so static initialisers in other source files can add
// layers in whatever order they run.
std::vector<std::pair<std::string, ProcessState::Reset>>& upperLayers() {
    static std::vector<std::pair<std::string, ProcessState::Reset>> layers;
    return layers;
}

void resetEngineState() {
    Application::resetSwitches();
    Preferences::close();
    QualitySettings::reset();
    Screen::resetFixed();
    MpvLibrary::setFileName(MpvLibrary::defaultFileName);
    FontLibrary::forgetReports();
}
}  // namespace

bool ProcessState::addLayer(const std::string& layer, Reset reset) {
    upperLayers().emplace_back(layer, reset);
    return true;
}

void ProcessState::reset() {
    auto& layers = upperLayers();
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) it->second();
    resetEngineState();
}

// Names come in the order added: after A and B this gives A, B, engine, while reset() runs B, A,
// engine.
std::vector<std::string> ProcessState::layers() {
    std::vector<std::string> names;
    for (auto& [name, _] : upperLayers()) names.push_back(name);
    names.push_back("engine");
    return names;
}

}  // namespace engine
