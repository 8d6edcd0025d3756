#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/Data/IO/SaveFile.h"
#include "framework/Games/ISceneNameHandler.h"

namespace OskUtils::Interface::Scorekeeping {

// One score per game for one player profile, kept in the save file
// <profile>_points.sav: "profile" holds the profile's name, every other key is a game
// ("cap2game3") with its score. Every change is written at once. Main thread only.
class ScoreKeeper {
public:
    std::string profileName;
    bool highScoreOnly = false;
    std::shared_ptr<ISceneNameHandler> sceneNameHandler;
    std::unique_ptr<Data::IO::SaveFile> saveFile;

    // Replaces any earlier keeper.
    static void createInstance(const std::string& profileName, bool saveHighScoreOnly, std::shared_ptr<ISceneNameHandler> handler);
    // Throws "ScoreKeeper not initalized!" before createInstance.
    static ScoreKeeper& getInstance();
    static bool hasInstance() { return instance != nullptr; }
    // Forgets the keeper; the file stays.
    static void CleanUp();

    // Starts the profile's file anew: afterwards only "profile" is in it.
    void ClearSavedData();

    void setScore(const std::string& game, float score);
    void setScore(const std::string& game, int score) { setScore(game, float(score)); }
    // 0 for a game never scored.
    float getScore(const std::string& game);
    // Position game − 1 holds the game's score; at least `expected` values.
    std::vector<float> getScoresForCap(int cap, int expected);
    std::vector<float> getScoresStartingWith(const std::string& startWith, int expectedCount);

    static std::string fileNameOf(const std::string& profileName) { return profileName + "_points.sav"; }

private:
    ScoreKeeper(const std::string& profileName, bool highScoreOnly, std::shared_ptr<ISceneNameHandler> handler);
    void open(bool forceNew);
    std::vector<float> scoresStartingWith(const std::string& startWith, int expectedCount, std::optional<int> chapter);

    static inline std::unique_ptr<ScoreKeeper> instance;
};

}  // namespace OskUtils::Interface::Scorekeeping
