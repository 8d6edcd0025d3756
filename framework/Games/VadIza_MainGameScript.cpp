#include "framework/Games/VadIza_MainGameScript.h"

#include "engine/Core/World.h"
#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"
#include "framework/Games/GameControl.h"
#include "framework/Games/GameProgress.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "framework/Interface/Navigation/SceneNames.h"
#include "framework/Interface/Video/MovieConfig.h"

using OskUtils::Interface::Navigation::SceneNames;

using OskUtils::Interface::Navigation::Navigator;
using OskUtils::Interface::Video::MovieConfig;

namespace {
bool isNumber(char c) { return c >= '1' && c <= '9'; }
}  // namespace

std::optional<VadIza_MainGameScript::GameNumbers> VadIza_MainGameScript::gameNumbersOf(const std::string& sceneName) {
    // Exactly "cap" digit "game" digit: a longer number would give the wrong film.
    if (sceneName.size() != 9 || sceneName.compare(0, 3, "cap") != 0 || sceneName.compare(4, 4, "game") != 0) return std::nullopt;
    if (!isNumber(sceneName[3]) || !isNumber(sceneName[8])) return std::nullopt;
    return GameNumbers{sceneName[3] - '0', sceneName[8] - '0'};
}

void VadIza_MainGameScript::die(int state) {
    if (!beginDeath()) return;
    // A wrong answer's sound must not play on over the change to the "try again" film;
    // the praise of a won game may ring out.
    if (state != 1 && sManager) sManager->StopAll();
    std::string scene = world().activeScene().name();
    std::optional<GameNumbers> numbers = gameNumbersOf(scene);
    if (!numbers) {
        engine::Console::logError("Scene '" + scene + "' is not named cap<chapter>game<game> (one digit each): no outro film; back to the home screen", this);
        Navigator::getInstance().LoadLevel(SceneNames::INTERFACE);
        return;
    }
    // The best result stays: a won game stays won.
    OskUtils::Games::GameProgress::record(scene, state == 1 ? 1.0f : 0.0f);
    OskUtils::Interface::GameControl::lastOutroCapIndex = numbers->chapter;
    OskUtils::Interface::GameControl::lastOutroGameIndex = numbers->game;
    std::string outro = "c" + std::to_string(numbers->chapter) + "o" + std::to_string(numbers->game) + (state == 1 ? "g" : "b") + ".mp4";
    MovieConfig::Create(outro, SceneNames::INTERFACE, scene, true, true, true, true, false, MovieConfig::MovieType::NORMAL, false);
    Navigator::getInstance().LoadLevel(SceneNames::VIDEO_PLAYER);
}

REGISTER_COMPONENT(VadIza_MainGameScript);
