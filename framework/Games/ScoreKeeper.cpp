/*
 * Keeps scores by game name in one save file per profile, behind a single process-wide instance.
 * createInstance opens the file and has to run before getInstance. Writes go through setScore,
 * which can refuse a score that is no improvement and otherwise flushes at once. The list reads
 * scan the file's keys and let the scene name handler decide the position of each score.
 */
#include "framework/Games/ScoreKeeper.h"

#include <cassert>
#include <filesystem>
#include <stdexcept>

#include "engine/Platform/Console.h"
#include "framework/Data/IO/AndroidSaveFileIO.h"
#include "framework/Data/SettingsFileLocation.h"

namespace OskUtils::Interface::Scorekeeping {

ScoreKeeper::ScoreKeeper(const std::string& name, bool highOnly, std::shared_ptr<ISceneNameHandler> handler)
    : profileName(name), highScoreOnly(highOnly), sceneNameHandler(std::move(handler)) {
    assert(sceneNameHandler && "the score keeper needs a scene name handler");
    open(false);
}

void ScoreKeeper::createInstance(const std::string& profileName, bool saveHighScoreOnly, std::shared_ptr<ISceneNameHandler> handler) {
    instance.reset(new ScoreKeeper(profileName, saveHighScoreOnly, std::move(handler)));
}

ScoreKeeper& ScoreKeeper::getInstance() {
    if (!instance) throw std::logic_error("ScoreKeeper not initalized!");
    return *instance;
}

void ScoreKeeper::CleanUp() { instance.reset(); }

void ScoreKeeper::open(bool forceNew) {
    saveFile.reset();  // one open copy of the file at a time
    saveFile = std::make_unique<Data::IO::SaveFile>(Data::SettingsFileLocation::fromProduct().folder, fileNameOf(profileName), true,
                                                    forceNew, std::nullopt, false);
    // Written on every open, so that a file begun anew also holds the profile's name.
    saveFile->set("profile", profileName);
    saveFile->Flush();
}

void ScoreKeeper::ClearSavedData() {
    // With an error code, remove reports a failure instead of throwing, and the new file is opened
    // either way.
    std::error_code ignored;
    std::filesystem::remove(Data::IO::AndroidSaveFileIO::pathOf(fileNameOf(profileName)), ignored);
    open(true);
}

void ScoreKeeper::setScore(const std::string& game, float score) {
    Data::IO::SaveFileNode stored = (*saveFile)[game];
    // In high score mode an equal or lower score changes nothing: with 0.75 stored, 0.5 returns
    // here without a flush. A first score is stored even when it is 0.
    if (stored.exists() && highScoreOnly && stored.asFloat() >= score) return;
    stored = score;
    saveFile->Flush();
}

float ScoreKeeper::getScore(const std::string& game) {
    Data::IO::SaveFileNode stored = (*saveFile)[game];
    return stored.exists() ? stored.asFloat() : 0.0f;
}

std::vector<float> ScoreKeeper::getScoresForCap(int cap, int expected) {
    // "cap1" is also the start of "cap12game3": only the chapter's own keys count.
    return scoresStartingWith("cap" + std::to_string(cap), expected, cap);
}

std::vector<float> ScoreKeeper::getScoresStartingWith(const std::string& startWith, int expectedCount) {
    return scoresStartingWith(startWith, expectedCount, std::nullopt);
}

std::vector<float> ScoreKeeper::scoresStartingWith(const std::string& startWith, int expectedCount, std::optional<int> chapter) {
    // A negative count is treated as 0, since converting it to size_t would ask for a huge vector.
    std::vector<float> scores(size_t(std::max(expectedCount, 0)), 0.0f);
    for (const auto& item : saveFile->content().items()) {
        const std::string& key = item.key();
        // rfind with position 0 tests only the start of the key, so a match further in does not
        // count.
        if (key.rfind(startWith, 0) != 0) continue;
        std::array<int, 2> parsed = sceneNameHandler->parse(key);
        // A game number below 1 has no position in the list and would wrap around in the
        // subtraction below.
        if (parsed[1] < 1 || (chapter && parsed[0] != *chapter)) continue;
        size_t at = size_t(parsed[1] - 1);
        // A game beyond the expected count extends the list, with 0 in the gaps: "cap2game5" with
        // 3 expected goes to position 4 and makes 5 values, which leads to the warning below.
        if (scores.size() < at + 1) scores.resize(at + 1, 0.0f);
        scores[at] = (*saveFile)[key].asFloat();
    }
    if (int(scores.size()) != expectedCount) engine::Console::logWarning("Saved scores count and expectedCount do not match!");
    return scores;
}

}  // namespace OskUtils::Interface::Scorekeeping
