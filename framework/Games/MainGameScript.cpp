/*
 * Ends a chapter game and moves the child on. die continues only when beginDeath allows it, takes
 * the game number from the active scene's name and the chapter number from the selected chapter,
 * stores both for the restart button, sets up the outro film and advances the chapter. Two cases
 * leave early: without a chapter the home screen is loaded, and without a game number the film is
 * skipped but the chapter still advances.
 */
#include "framework/Games/MainGameScript.h"

#include "engine/Core/World.h"
#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"
#include "framework/Games/GameControl.h"
#include "framework/Interface/Events/NavigationEventSystem.h"
#include "framework/Interface/InterfacePlayList/ActionList.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "framework/Interface/Navigation/SceneNames.h"
#include "framework/Interface/Video/MovieConfig.h"

using OskUtils::Interface::Navigation::SceneNames;

namespace OskUtils::Interface {

using engine::Console;
using InterfacePlayList::ActionList;
using Video::MovieConfig;

std::optional<int> MainGameScript::gameNumberOf(const std::string& sceneName) {
    std::string name = sceneName;
    // "cap2game11" becomes "2game11" here, and the text after "game" is then "11".
    for (size_t at = name.find("cap"); at != std::string::npos; at = name.find("cap", at)) name.erase(at, 3);
    size_t split = name.find("game");
    if (split == std::string::npos) return std::nullopt;
    std::string digits = name.substr(split + 4);
    // At most six digits are accepted, so stoi cannot overflow or throw. "cap2game" and
    // "cap2game3b" both give no number.
    if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return std::stoi(digits);
}

void MainGameScript::die(int state) {
    if (!beginDeath()) return;
    std::string scene = world().activeScene().name();
    std::optional<int> game = gameNumberOf(scene);
    if (auto sounds = Sound::SoundManager::current()) sounds->StopAll();
    ActionList* chapter = ActionList::currentChapter();
    if (!chapter) {
        Console::logError("Game '" + scene + "' ended without a chapter selected; back to the home screen", this);
        Navigation::Navigator::getInstance().LoadLevel(SceneNames::INTERFACE);
        return;
    }
    if (!game) {
        // Without a game number there is no outro to show; the chapter still goes on.
        Console::logError("Scene '" + scene + "' has no game number after 'game': no outro film", this);
        chapter->ProccessAction(true);
        return;
    }
    // The chapter index counts from 0, the film names from 1. Index 1, game 3 and state 1 give
    // "c2o3g.mp4"; a state other than 1 gives "c2o3b.mp4".
    int chapterNumber = ActionList::currentChapterIndex + 1;
    GameControl::lastOutroCapIndex = chapterNumber;
    GameControl::lastOutroGameIndex = *game;
    std::string outro = "c" + std::to_string(chapterNumber) + "o" + std::to_string(*game) + (state == 1 ? "g" : "b") + ".mp4";
    MovieConfig::Create(outro, SceneNames::INTERFACE_CAPITOL, "", true, true, false, true, true, MovieConfig::MovieType::NORMAL, false);
    Events::NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(
        Events::makeNavigationEvent(Events::EventType::START, Events::NavigationTargetType::MOVIE));
    chapter->ProccessAction(true);
}

REGISTER_COMPONENT(MainGameScript);

}  // namespace OskUtils::Interface
