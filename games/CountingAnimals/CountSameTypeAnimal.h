#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/Render/Material.h"
#include "engine/Scene/Fields.h"
#include "engine/Scene/Prefab.h"
#include "engine/Tween/Tween.h"
#include "framework/Events/MouseEventType.h"
#include "framework/GameUtil/Randomizer.h"
#include "framework/Games/VadIza_MainGameScript.h"
#include "framework/Visual/FadeScreen/FadeScreen.h"

// One, two or three animals of one kind and a column of number cards at the right edge:
// the child taps the card with the number of animals. A wrong card costs a heart and turns
// grey; `toAsk` right cards win. A card's object name is its number.
class CountSameTypeAnimal : public VadIza_MainGameScript {
public:
    // Where the first, second and third animal stand.
    std::vector<engine::Ref<engine::GameObject>> _spawnPositions;
    std::vector<engine::Ref<engine::GameObject>> _answerShapes;
    // An object sequence whose children are the animal kinds.
    std::shared_ptr<engine::Prefab> _animalPrefab;
    std::shared_ptr<engine::Material> _grayScaleMaterial;
    std::shared_ptr<engine::Material> _defaultMaterial;
    int toAsk = 6;
    int asked = 0;

    std::optional<OskUtils::GameUtil::Randomizer> _animalRandom;
    std::optional<OskUtils::GameUtil::Randomizer> _animalCountRandom;
    std::vector<engine::Ref<engine::GameObject>> _spawnedAnimals;
    bool _canClick = false;
    engine::Ref<OskUtils::Visual::FadeScreen> _fsScreen;
    // The running slide-out of a hovered card.
    engine::Tween _answerShapeTween;

    // The question on screen.
    int animalCount = 0;
    int animalKind = 0;

    // The card's resting place, where it hides and how far it comes out under the pointer (world x).
    static constexpr float CARD_SHOWN_X = 9, CARD_HIDDEN_X = 12, CARD_HOVER_X = 8.5f;
    static constexpr int MAX_ANIMALS = 3;

    static void reflect(engine::Fields<CountSameTypeAnimal>& f) {
        f.base<VadIza_MainGameScript>()
            .field("_spawnPositions", &CountSameTypeAnimal::_spawnPositions)
            .field("_answerShapes", &CountSameTypeAnimal::_answerShapes)
            .field("_animalPrefab", &CountSameTypeAnimal::_animalPrefab)
            .field("_grayScaleMaterial", &CountSameTypeAnimal::_grayScaleMaterial)
            .field("_defaultMaterial", &CountSameTypeAnimal::_defaultMaterial)
            .field("toAsk", &CountSameTypeAnimal::toAsk)
            .field("asked", &CountSameTypeAnimal::asked);
    }

    void start() override;

    engine::Routine SpawnAnimals();
    void OnAnswerClick(engine::GameObject* target, OskUtils::Events::MouseEventType type);
    void EffectCompleted();
    void OnFadeDone(OskUtils::Visual::FadeScreen& screen, OskUtils::Visual::FadeState state);

    // The number a card stands for: its name as a whole number; none for any other name.
    static std::optional<int> cardNumber(const engine::GameObject& card);
    // True while the card takes taps in this question.
    bool listensTo(const engine::GameObject& card) const;
    int animalKinds() const { return kindCount; }

private:
    bool checkScene();
    int countKinds() const;
    int drawKind();
    void spawnAnimal(int index);
    void dealCards();
    void rightCard(engine::GameObject& card);
    void wrongCard(engine::GameObject& card);
    void hoverCard(engine::GameObject& card);
    void leaveCard(engine::GameObject& card);
    void stopSlideOut();
    void slideCard(engine::GameObject& card, float x, double seconds, engine::Ease ease);
    void stopListening(engine::GameObject& card);
    void hideCards();
    void removeAnimals();
    engine::Vector3 faceCentre(const engine::GameObject& card) const;
    static void setMaterial(engine::GameObject& card, const std::shared_ptr<engine::Material>& material);

    int kindCount = 0;
    bool playable = false;
    // The cards that take taps in this question.
    std::vector<engine::Ref<engine::GameObject>> listening;
};
