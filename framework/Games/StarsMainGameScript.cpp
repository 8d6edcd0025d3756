/*
 * Turns the answer counts of a finished stars game into a star score, records it and loads the
 * outro scene. The percentage is put into StarsScoreHelper before GetScore is called, because
 * GetScore works from that stored value; the scene name is left there for the outro's restart
 * button.
 */
#include "framework/Games/StarsMainGameScript.h"

#include <cmath>

#include "engine/Core/World.h"
#include "framework/Games/GameProgress.h"
#include "framework/Games/StarsScoreHelper.h"
#include "framework/Interface/Navigation/Navigator.h"

namespace OskUtils::Interface {

namespace {
// Halves go to the even neighbour (12.5 gives 12, 37.5 gives 38); no question asked gives 0.
int percentageOf(int good, int asked) {
    float percentage = float(good) * 100.0f / float(asked);
    // 0 of 0 gives NaN. A positive count over 0 does not get this far, because endStarsGame
    // rejects more good answers than questions.
    if (std::isnan(percentage)) return 0;
    return int(std::nearbyint(double(percentage)));
}
}  // namespace

void endStarsGame(MainGameScript& game, int goodAnswerCount, int totalAskedQuestions) {
    if (goodAnswerCount > totalAskedQuestions) {
        engine::Console::logError("Something went wrong! Correct answer count cannot be bigger than the number of questions asked!", &game);
        return;
    }
    StarsScoreHelper::LastScore(percentageOf(goodAnswerCount, totalAskedQuestions));
    std::string scene = game.world().activeScene().name();
    StarsScoreHelper::LastGameScene(scene);
    int stars = StarsScoreHelper::GetScore();
    engine::Console::log("GAME DONE WITH SCORE: " + std::to_string(stars) + " out of 100, should load outro screen", &game);
    Games::GameProgress::record(scene, float(stars) / 100.0f);
    Navigation::Navigator::getInstance().LoadLevel("Outro");
}

}  // namespace OskUtils::Interface
