#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Core/World.h"
#include "engine/Platform/Application.h"
#include "engine/Platform/Console.h"
#include "engine/Platform/Heap.h"
#include "engine/Platform/LaunchOptions.h"
#include "engine/Platform/Player.h"
#include "engine/Platform/Preferences.h"
#include "engine/Platform/SingleInstance.h"
#include "engine/Resources/Resources.h"
#include "engine/Scene/SceneManager.h"
#include "framework/Common/Logging/OSKLogger.h"
#include "framework/Interface/Startup/AndroidInit.h"
#include "app/VolumeLocation.h"

using namespace engine;

namespace {
// The product's identity and first scene, from the volume's product.json.
// Read before the log exists (the data folder depends on it): its complaints wait.
struct Identity {
    std::string company = "OskEdu", product = "Gradinita", firstScene = "Start";
    std::vector<std::string> problems;
};

// Company and product name folders of the data path: one plain folder name each.
bool isFolderName(const std::string& s) { return s != "." && s != ".." && s.find('/') == std::string::npos; }

void readText(const nlohmann::json& product, const char* key, std::string& out, Identity& id, bool folder) {
    auto it = product.find(key);
    if (it == product.end()) return;
    if (it->is_string() && !it->get<std::string>().empty() && (!folder || isFolderName(it->get<std::string>())))
        out = it->get<std::string>();
    else
        id.problems.push_back(std::string("product.json: '") + key + "' must be a text that is not empty" +
                              (folder ? " and has no '/'" : "") + "; using \"" + out + "\"");
}

Identity readIdentity() {
    Identity id;
    const nlohmann::json* p = Resources::contentJson("product.json");
    if (p && p->is_object()) {
        readText(*p, "companyName", id.company, id, true);
        readText(*p, "productName", id.product, id, true);
        readText(*p, "firstScene", id.firstScene, id, false);
    } else {
        id.problems.push_back("product.json: missing or unreadable (see the line above); using the built-in identity and first scene");
    }
    return id;
}

// False when another copy runs and this one should end.
bool reportInstance(const SingleInstance& instance) {
    std::string other = std::to_string(instance.otherProcess());
    switch (instance.outcome()) {
        case SingleInstance::Outcome::AlreadyRunning:
            Console::log("Already running (process " + other + "): bringing its window forward");
            return false;
        case SingleInstance::Outcome::TookOverStale:
            Console::log("Took over the instance lock of an earlier run (process " + other + ") that did not end cleanly");
            return true;
        case SingleInstance::Outcome::Unavailable: Console::logWarning("Running without the single-instance lock"); return true;
        case SingleInstance::Outcome::First: return true;
    }
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    Heap::tuneForThisProgram();  // before any thread has an arena of its own
    std::vector<std::string> args(argv, argv + argc);
    LaunchOptions options = LaunchOptions::parse(args);
    if (!options.error.empty()) {
        std::fprintf(stderr, "%s\n%s", options.error.c_str(), LaunchOptions::usage("gradinita").c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", LaunchOptions::usage("gradinita").c_str());
        return 0;
    }
    if (options.version) {
        std::printf("%s\n", OSK_VERSION);
        return 0;
    }

    Resources::setContentRoot(volumeLocation(options.contentDir));
    Console::log("Reading the volume from " + Resources::contentRoot().string());
    Identity id = readIdentity();
    Application::setIdentity(id.company, id.product, OSK_VERSION);
    Application::setCommandLineArgs(args);
    if (!options.dataDir.empty()) Application::setPersistentDataPath(options.dataDir);

    // Two windows on one data folder would fight over its settings and saves. Headless
    // runs are the developers' and the tests' own, several at a time.
    std::unique_ptr<SingleInstance> instance;
    if (!options.headless) {
        instance = SingleInstance::acquire(Application::persistentDataPath());
        if (!reportInstance(*instance)) return 0;
    }

    // Everything from here on reaches the log file, the engine's own lines included.
    OskUtils::Common::Logging::OSKLogger::Init();
    for (const std::string& problem : id.problems) Console::logError(problem);

    Player player(options);
    int code = player.run([&](World& world) {
        OskUtils::Interface::AndroidInit::DisableAnalytcs();
        std::string scene = options.scene.empty() ? id.firstScene : options.scene;
        world.scenes().loadScene(scene);
    });
    // Settings kept in memory while another program locked the preferences get a last try.
    Preferences::close();
    return code;
}
