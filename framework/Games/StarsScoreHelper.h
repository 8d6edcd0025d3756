#pragma once
#include <memory>
#include <string>

#include "framework/Games/IStarsScoreGeter.h"

namespace OskUtils::Interface {

// Where a game that ends leaves its result for the outro screen. Process-wide.
class StarsScoreHelper {
public:
    // The percentage (0–100) of good first answers of the last finished game.
    static int LastScore() { return lastScore_; }
    static void LastScore(int percentage) { lastScore_ = percentage; }
    // The scene of that game, so that the outro can offer it again.
    static const std::string& LastGameScene() { return lastGameScene_; }
    static void LastGameScene(const std::string& scene) { lastGameScene_ = scene; }

    // A DefaultStarsScoreGeter when none is set.
    static IStarsScoreGeter& iGeter();
    static void iGeter(std::shared_ptr<IStarsScoreGeter> geter) { geter_ = std::move(geter); }
    static void ResetScoreGeter() { geter_.reset(); }

    // The star score of LastScore: 0, 50, 75 or 100 with the default getter.
    static int GetScore() { return iGeter().GetScore(lastScore_); }

private:
    static inline int lastScore_ = 0;
    static inline std::string lastGameScene_;
    static inline std::shared_ptr<IStarsScoreGeter> geter_;
};

}  // namespace OskUtils::Interface
