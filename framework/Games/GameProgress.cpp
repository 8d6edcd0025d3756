/*
 * Stores and reads game results through the single score keeper, with the scene name as key. start
 * must run before record for a result to be kept: without a keeper a write is logged and dropped,
 * and a read counts as not won.
 */
#include "framework/Games/GameProgress.h"

#include <memory>

#include "engine/Platform/Console.h"
#include "framework/Games/DefaultSceneNameHandler.h"
#include "framework/Games/ScoreKeeper.h"

namespace OskUtils::Games {

using Interface::Scorekeeping::DefaultSceneNameHandler;
using Interface::Scorekeeping::ScoreKeeper;

void GameProgress::start() { ScoreKeeper::createInstance(PROFILE, true, std::make_shared<DefaultSceneNameHandler>()); }

void GameProgress::record(const std::string& gameScene, float score) {
    if (!ScoreKeeper::hasInstance()) {
        engine::Console::log("No score keeper: the result of " + gameScene + " is not kept");
        return;
    }
    ScoreKeeper::getInstance().setScore(gameScene, score);
}

bool GameProgress::isWon(int chapter, int game) {
    if (!ScoreKeeper::hasInstance()) return false;
    ScoreKeeper& keeper = ScoreKeeper::getInstance();
    // The key built here must equal the scene name given to record; otherwise the score reads as 0
    // and the game as not won.
    return keeper.getScore(keeper.sceneNameHandler->contruct(chapter, game)) > 0;
}

int GameProgress::wonGamesOf(int chapter, int games) {
    int won = 0;
    for (int game = 1; game <= games; ++game) won += isWon(chapter, game) ? 1 : 0;
    return won;
}

}  // namespace OskUtils::Games
