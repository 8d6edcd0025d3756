#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/Scene/Fields.h"
#include "engine/Scene/Prefab.h"
#include "framework/Events/MouseEventType.h"
#include "framework/GameUtil/Randomizer.h"
#include "framework/Games/VadIza_MainGameScript.h"
#include "framework/Visual/FadeScreen/FadeScreen.h"
#include "games/PolarIntruder/ClickableAnimal.h"

// A group of polar animals with one or two animals that do not live at the pole. The child
// stamps the intruders and presses the check button: exactly the intruders win the round,
// anything else costs a heart and wipes the stamps.
class ThePolarIntruderGame : public VadIza_MainGameScript {
public:
    engine::Ref<engine::GameObject> _owlPosition;
    std::vector<engine::Ref<engine::GameObject>> _spawnPositions;
    std::shared_ptr<engine::Prefab> _animalPrefab;
    engine::Ref<engine::GameObject> _checkButton;
    int _spawnAnimalCount = 5;  // a round shows this many animals plus one
    int _intruderCount = 1;
    int _rounds = 3;
    int _roundIndex = 0;

    std::vector<engine::Ref<ClickableAnimal>> _spawnedAnimals;
    std::vector<engine::Ref<ClickableAnimal>> _intruderAnimals;  // the marked ones
    std::optional<OskUtils::GameUtil::Randomizer> _polarAnimalRandomnes;
    std::optional<OskUtils::GameUtil::Randomizer> _intruderAnimalRandomnes;
    bool _canClick = false;
    std::vector<int> lastIntruders;
    engine::Ref<OskUtils::Visual::FadeScreen> _fsScreen;

    static void reflect(engine::Fields<ThePolarIntruderGame>& f) {
        f.base<VadIza_MainGameScript>()
            .field("_owlPosition", &ThePolarIntruderGame::_owlPosition)
            .field("_spawnPositions", &ThePolarIntruderGame::_spawnPositions)
            .field("_animalPrefab", &ThePolarIntruderGame::_animalPrefab)
            .field("_checkButton", &ThePolarIntruderGame::_checkButton)
            .field("_spawnAnimalCount", &ThePolarIntruderGame::_spawnAnimalCount)
            .field("_rounds", &ThePolarIntruderGame::_rounds);
    }
    void start() override;

    void OnAnimalClick(ClickableAnimal& target, bool isIntruder);
    void OnCheck(engine::GameObject* target, OskUtils::Events::MouseEventType type);
    void OnFadeDone(OskUtils::Visual::FadeScreen& screen, OskUtils::Visual::FadeState state);

    // Animals shown in a round: one more than `_spawnAnimalCount`, no more than there are places.
    int animalsPerRound() const;

private:
    struct Kinds {
        int polar = 0;
        int intruder = 0;
    };
    // Reads the groups of the animal template; false (with an error) when no round can be shown.
    bool readTemplate(Kinds& kinds);
    void checkPlaces(const Kinds& kinds);

    engine::Routine SpawnAnimalsAsync();
    engine::Routine CheckAsync();
    void spawnRound();
    void destroyAnimals();
    void refillEmptyBags();
    void resetBags();
    int drawIntruderKind();
    engine::Vector3 placeOf(int index) const;
    bool markedExactlyTheIntruders() const;
    void wipeStamps();
    void acceptCheckWhenReady();

    bool _playable = false;
    bool _roundShown = false;  // spawned and not yet won
};
