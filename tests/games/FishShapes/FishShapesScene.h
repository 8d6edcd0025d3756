#pragma once
// The fish shapes scene as the application opens it, and what a bot needs to play it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/Games/LifeHUD.h"
#include "framework/Sound/AudibleSound.h"
#include "framework/Sound/SoundLayer.h"
#include "framework/Sound/SoundManager.h"
#include "games/FishShapes/FishGeometricShapeGame.h"
#include "tests/games/GameScene.h"
#include "tests/support/TestWorld.h"

class FishShapesScene : public ::testing::Test {
protected:
    FishShapesScene() {
        GameTest::openScene(t, "cap3game2");
        t.step();
    }

    FishGeometricShapeGame& game() { return *t.world.findObjectOfType<FishGeometricShapeGame>(); }
    int hearts() { return game().lifeHUD->currentLifes(); }
    int logged(const std::string& line) { return t.console.count(engine::LogType::Log, line); }

    std::vector<Fish*> fish() {
        std::vector<Fish*> out;
        for (auto& f : game()._spawnedFish)
            if (f) out.push_back(f.get());
        return out;
    }
    bool carriesAskedShape(const Fish& f) { return f.GetCurrentShapeIndex() == game().currentShapeIndex; }
    // Every fish of the question made, none swimming away, all taking taps.
    bool questionReady() {
        std::vector<Fish*> all = fish();
        return !game().spawning() && !all.empty() && std::ranges::all_of(all, [](Fish* f) { return f->_canClick; });
    }
    bool waitForQuestion() { return t.stepUntil([&] { return questionReady(); }, 300); }
    std::vector<Fish*> tappable(bool right) {
        std::vector<Fish*> out;
        for (Fish* f : fish())
            if (f->_canClick && carriesAskedShape(*f) == right) out.push_back(f);
        return out;
    }
    void tap(const Fish& f) { GameTest::tapWorldPoint(t, f.transform().position()); }

    // The sounds of the clip that play on the "VOICE" layer now.
    int voicesPlaying(const std::shared_ptr<OskUtils::Sound::SoundClip>& clip) {
        int n = 0;
        for (auto& sound : game().sManager->getAudibleSoundsByLayer(OskUtils::Sound::SoundManager::VOICE))
            n += sound->Sound() == clip && sound->isPlaying();
        return n;
    }

    GameTest::Process prepared;
    TestWorld t;
};
