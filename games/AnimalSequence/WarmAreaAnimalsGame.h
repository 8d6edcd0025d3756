#pragma once
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/Scene/Fields.h"
#include "engine/Scene/Prefab.h"
#include "framework/GameUtil/Randomizer.h"
#include "framework/Games/VadIza_MainGameScript.h"
#include "framework/Visual/FadeScreen/FadeScreen.h"
#include "framework/Visual/ObjectSequence.h"
#include "games/AnimalSequence/WarmArea_ClickableShape.h"

// A row of four or five animals of warm lands in a pattern of two kinds, A B A B (A); the
// last one hides behind a question mark. Three cards slide up from below and the child
// taps the animal that comes next. Every question takes two new kinds; the game is won
// when the kinds are used up.
class WarmAreaAnimalsGame : public VadIza_MainGameScript {
public:
    using Animal = OskUtils::Visual::ObjectSequence;
    using Shape = WarmArea_ClickableShape;

    static constexpr int PLACES = 5;
    static constexpr float CARD_HIDDEN_Y = -8;
    static constexpr float CARD_SHOWN_Y = -3.25f;

    std::vector<engine::Ref<engine::GameObject>> _spawnPositions;
    engine::Ref<engine::GameObject> _questionMark;
    std::shared_ptr<engine::Prefab> _animalSequencePrefab;
    std::vector<engine::Ref<Shape>> _answerShapes;
    std::vector<engine::Ref<Animal>> _spawnedAnimals;
    std::optional<OskUtils::GameUtil::Randomizer> _warmAnimalRandom;
    engine::Ref<OskUtils::Visual::FadeScreen> _fsScreen;

    static void reflect(engine::Fields<WarmAreaAnimalsGame>& f) {
        f.base<VadIza_MainGameScript>()
            .field("_spawnPositions", &WarmAreaAnimalsGame::_spawnPositions)
            .field("_questionMark", &WarmAreaAnimalsGame::_questionMark)
            .field("_animalSequencePrefab", &WarmAreaAnimalsGame::_animalSequencePrefab)
            .field("_answerShapes", &WarmAreaAnimalsGame::_answerShapes);
    }
    void start() override;

    engine::Routine SpawnAnimals();
    void ShapeClicked(int shapeAnimalIndex, Shape& shape);
    void OnFadeDone(OskUtils::Visual::FadeScreen& screen, OskUtils::Visual::FadeState state);

    // The kinds the game plays with (an even number), and the questions begun so far.
    int kindCount() const { return _kinds; }
    int questionsAsked() const { return _asked; }
    // The kind behind the question mark; -1 while no row is out.
    int hiddenKind() const;

private:
    // Reads the template and checks the scene; false (with an error) when no question can be asked.
    bool readScene();
    bool readTemplate();
    std::vector<engine::Ref<engine::GameObject>> placesFor(int rowLength) const;
    void spawnAnimal(const engine::GameObject& place, int kind);
    void showQuestionMark(engine::Vector3 at);
    std::vector<int> answerKinds(int hidden) const;
    void slideUp(Shape& card, int kind);

    void rightAnswer(Shape& chosen);
    void arrived(Shape& chosen);
    void wrongAnswer(Shape& shape);
    void stopAnswers();
    engine::Vector3 placeOf(const Shape& card) const;
    engine::Routine nextQuestionLater();
    void destroyAnimals();
    void fadeQuestionMark(float alpha, double seconds, double delay);

    bool _playable = false;
    int _kinds = 0;
    int _asked = 0;
    std::vector<std::pair<engine::Ref<Shape>, engine::Vector3>> _cardPlaces;  // as the scene placed them
    std::vector<std::pair<engine::Ref<Shape>, engine::Subscription>> _listening;
};
