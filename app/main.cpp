#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Core/World.h"
#include "engine/Platform/Application.h"
#include "engine/Platform/Console.h"
#include "engine/Platform/LaunchOptions.h"
#include "engine/Platform/Player.h"
#include "engine/Platform/SingleInstance.h"
#include "engine/Resources/Resources.h"
#include "engine/Scene/SceneManager.h"
#include "framework/Common/Logging/OSKLogger.h"
#include "framework/Interface/AndroidInit.h"
#include "app/VolumeLocation.h"

using namespace engine;

namespace {
// The product's identity and first scene, from the volume's product.json.
struct Identity {
    std::string company = "OskEdu", product = "Gradinita", firstScene = "Start";
};

Identity readIdentity() {
    Identity id;
    if (const nlohmann::json* p = Resources::contentJson("product.json"); p && p->is_object()) {
        id.company = p->value("companyName", id.company);
        id.product = p->value("productName", id.product);
        id.firstScene = p->value("firstScene", id.firstScene);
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

    Player player(options);
    return player.run([&](World& world) {
        OskUtils::Interface::AndroidInit::DisableAnalytcs();
        std::string scene = options.scene.empty() ? id.firstScene : options.scene;
        world.scenes().loadScene(scene);
    });
}
