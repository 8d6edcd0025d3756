#pragma once
#include <memory>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/Scene/Fields.h"
#include "engine/Scene/Prefab.h"
#include "framework/Games/VadIza_MainGameScript.h"
#include "games/Bubbles/Bubble.h"

// Six drifting bubbles with faces. Popping a wanted face counts; popping another costs a
// heart. Popped bubbles are replaced; `_toFound` wanted faces win the game.
class BubbleGame : public VadIza_MainGameScript {
public:
    static constexpr int bubblesOnScreen = 6;
    static constexpr float firstGroupChance = 0.6f;

    std::vector<engine::Ref<engine::GameObject>> _destinations;
    std::shared_ptr<engine::Prefab> _bubblePrefab;
    engine::Ref<engine::GameObject> _spawnPoint;
    int _toFound = 8;
    int _foundBubbles = 0;
    int sortingOrder = -1;
    int _spawnCount = 5;
    std::vector<engine::Ref<Bubble>> _spawnedBubbles;

    static void reflect(engine::Fields<BubbleGame>& f) {
        f.base<VadIza_MainGameScript>()
            .field("_destinations", &BubbleGame::_destinations)
            .field("_bubblePrefab", &BubbleGame::_bubblePrefab)
            .field("_spawnPoint", &BubbleGame::_spawnPoint)
            .field("_toFound", &BubbleGame::_toFound);
    }
    void start() override;

    void OnBubbleClick(Bubble& bubble, bool isGood);

    // Bubbles still on screen (the list may hold ones destroyed elsewhere).
    int bubblesLeft() const;
    bool anyShows(bool firstGroup) const;

private:
    engine::Routine SpawnBubbles();
    void spawnBubble();
    bool checkTemplate();
    std::vector<engine::Vector3> destinationPoints() const;
    void forgetDestroyed();
    void stopAllTweens();

    bool _playable = false;
};
