#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Core/World.h"
#include "engine/Platform/Application.h"
#include "engine/Platform/Console.h"
#include "engine/Platform/LaunchOptions.h"
#include "engine/Platform/Player.h"
#include "engine/Resources/Resources.h"
#include "engine/Scene/SceneManager.h"
#include "framework/Common/Logging/OSKLogger.h"
#include "framework/Interface/AndroidInit.h"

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

    Resources::setContentRoot(options.contentDir.empty() ? std::filesystem::path(OSK_CONTENT_DIR) : std::filesystem::path(options.contentDir));
    Identity id = readIdentity();
    Application::setIdentity(id.company, id.product, OSK_VERSION);
    Application::setCommandLineArgs(args);
    if (!options.dataDir.empty()) Application::setPersistentDataPath(options.dataDir);

    // Everything from here on reaches the log file, the engine's own lines included.
    OskUtils::Common::Logging::OSKLogger::Init();

    Player player(options);
    return player.run([&](World& world) {
        OskUtils::Interface::AndroidInit::DisableAnalytcs();
        std::string scene = options.scene.empty() ? id.firstScene : options.scene;
        world.scenes().loadScene(scene);
    });
}
