#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Audio/AudioClip.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/Render/Sprite.h"
#include "engine/Scene/Fields.h"
#include "engine/Scene/Prefab.h"
#include "framework/Events/MouseEventType.h"
#include "framework/GameUtil/Randomizer.h"
#include "framework/Games/VadIza_MainGameScript.h"
#include "framework/Sound/SoundClip.h"
#include "games/FishShapes/Fish.h"

// Five pale fish, each with a shape; a voice names one shape. The fish carrying it (two or
// three) are tapped: each turns coloured and swims away. When they have all gone the next
// shape is named; every shape is named once, and then the game is won.
class FishGeometricShapeGame : public VadIza_MainGameScript {
public:
    using Randomizer = OskUtils::GameUtil::Randomizer;

    // One voice clip per shape, in the order of the fish template's shapes.
    std::vector<std::shared_ptr<engine::AudioClip>> _clips;
    engine::Ref<engine::GameObject> relistenButton;
    // One per fish kind, in the order of the fish template's kinds.
    std::vector<std::shared_ptr<engine::Sprite>> _fishColoredSprites;
    std::vector<engine::Ref<engine::GameObject>> _fishSpawnPositions;
    std::shared_ptr<engine::Prefab> _fishPrefab;
    int _fishCount = 5;

    std::vector<std::shared_ptr<OskUtils::Sound::SoundClip>> voiceClips;
    std::optional<Randomizer> _fishShapeRandom;
    std::optional<Randomizer> _fishRandom;
    std::optional<Randomizer> rndShape;
    std::vector<engine::Ref<Fish>> _spawnedFish;
    std::vector<int> _shapesIndexList;
    int currentShapeIndex = -1;
    int currentGoodShapeAmmount = 0;
    int currentGoodShapeCount = 0;
    std::vector<engine::Ref<Fish>> alreadyClicked;
    bool canClick = false;
    // The shapes' object names, read from the fish template.
    std::vector<std::string> shapeNames;

    static void reflect(engine::Fields<FishGeometricShapeGame>& f) {
        f.base<VadIza_MainGameScript>()
            .field("_clips", &FishGeometricShapeGame::_clips)
            .field("relistenButton", &FishGeometricShapeGame::relistenButton)
            .field("_fishColoredSprites", &FishGeometricShapeGame::_fishColoredSprites)
            .field("_fishSpawnPositions", &FishGeometricShapeGame::_fishSpawnPositions)
            .field("_fishPrefab", &FishGeometricShapeGame::_fishPrefab)
            .field("_fishCount", &FishGeometricShapeGame::_fishCount);
    }
    void start() override;

    void DoAsk();
    void FishClicked(Fish& fish, int fishIndex);
    void FishDestroyed(Fish& fish);
    void DoRelisten();

    // The asked shape's voice clip; null before the first question.
    std::shared_ptr<OskUtils::Sound::SoundClip> askedVoice() const;
    int shapesLeft() const;
    // Takes the question's fish away (the ones still being made too).
    void clearFish();
    // The question's fish are still being made.
    bool spawning() const { return spawning_.isRunning(); }

private:
    // An error naming the file and the field when the scene cannot make a question.
    bool checkScene();
    bool readTemplate();
    void registerVoices();
    void playAskedVoice();
    engine::Routine askWhenUncovered();
    engine::Routine SpawnFish();
    Fish* spawnOne(Randomizer& places);
    int drawWrongShape();
    bool wasTappedWrongly(const Fish& fish) const;

    engine::RoutineHandle spawning_;
    engine::Vector3 listenScale_{1, 1, 1};
    int shapeCount_ = 0;
    int kindCount_ = 0;
};
