#pragma once
#include <string>

namespace OskUtils::Games {

// The child's progress: how each game of the volume went, kept by the score keeper under
// the game's scene name for the one profile of the device. A game counts as won when its
// best score is above 0 (a good end stores 1, a bad one 0, a stars game its stars / 100).
class GameProgress {
public:
    static constexpr const char* PROFILE = "default";

    // The keeper for the profile, high scores only, so that a won game stays won.
    static void start();
    // Nothing is kept without a keeper (a start straight into a scene).
    static void record(const std::string& gameScene, float score);
    static bool isWon(int chapter, int game);
    // Of the chapter's games 1..games.
    static int wonGamesOf(int chapter, int games);
};

}  // namespace OskUtils::Games
