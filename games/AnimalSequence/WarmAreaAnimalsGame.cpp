/*
 * Runs the cycle of questions. SpawnAnimals lays out the row and deals the cards, ShapeClicked
 * judges a tap, and a right card flies to the question mark, where arrived either ends the game or
 * schedules a screen fade. OnFadeDone clears the old row at VISIBLE and starts SpawnAnimals again
 * at INVISIBLE. The last entry of _spawnedAnimals is the hidden animal and thus the right answer.
 * The routines test gameIsDead after each wait, because the game may end in the meantime.
 */
#include "games/AnimalSequence/WarmAreaAnimalsGame.h"

#include <string>

#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Platform/Console.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Tween/Tweens.h"
#include "framework/Common/ArrayUtils.h"
#include "framework/Common/RandomInt.h"
#include "games/AnimalSequence/DistributeArray.h"

REGISTER_COMPONENT(WarmAreaAnimalsGame);

using engine::Console;
using engine::Ease;
namespace Tweens = engine::Tweens;
using OskUtils::GameUtil::Randomizer;
using OskUtils::Visual::FadeScreen;
using OskUtils::Visual::FadeState;

namespace {

constexpr double FIRST_WAIT = 0.1;
// Also the pause between two animals, so each one has its full size before the next appears.
constexpr double GROW_SECONDS = 0.25;
constexpr double QUESTION_FADE_SECONDS = 0.5;
constexpr double CARD_SLIDE_SECONDS = 0.5;
constexpr double CARD_GAP_SECONDS = 0.2;
constexpr double CARD_DROP_SECONDS = 0.25;
constexpr double CARD_FLY_SECONDS = 0.5;
constexpr double NEXT_QUESTION_DELAY = 1.5;

// A uniform draw in [0, 1] from the framework's seedable generator.
double draw01() { return OskUtils::Common::randomInt(0, 1001) / 1000.0; }

}  // namespace

void WarmAreaAnimalsGame::start() {
    VadIza_MainGameScript::start();
    FadeScreen& fade = createFadeScreen();
    fade.FadeEvent.add(*this, [this](FadeScreen& screen, FadeState state) { OnFadeDone(screen, state); });
    _fsScreen = fade;
    // Until this is true OnFadeDone ignores the fade, so a scene that fails the checks never
    // begins a question.
    _playable = readScene();
    if (!_playable) return;
    // Needs _kinds, which readScene has just taken from the template.
    _warmAnimalRandom.emplace(0, _kinds - 1, false);
    // Recorded before the first slide, since a card that flies to the question mark loses its own
    // x; arrived restores it from here.
    for (auto& card : _answerShapes) _cardPlaces.emplace_back(card, card->transform().position());
    startRoutine(SpawnAnimals());
}

bool WarmAreaAnimalsGame::readScene() {
    const std::string here = gameObject().path() + ": ";
    auto fail = [&](const std::string& what) {
        Console::logError(here + what + "; no question can be asked", this);
        return false;
    };
    // Comes first because the card checks below compare against _kinds.
    if (!readTemplate()) return false;
    if (int(_spawnPositions.size()) < PLACES)
        return fail("field '_spawnPositions' holds " + std::to_string(_spawnPositions.size()) + " places, the row needs " +
                    std::to_string(PLACES));
    for (int i = 0; i < PLACES; ++i)
        if (!_spawnPositions[size_t(i)]) return fail("field '_spawnPositions' place " + std::to_string(i) + " is not set");
    if (!_questionMark) return fail("field '_questionMark' is not set");
    if (_answerShapes.empty()) return fail("field '_answerShapes' holds no cards");
    for (size_t i = 0; i < _answerShapes.size(); ++i) {
        if (!_answerShapes[i]) return fail("field '_answerShapes' card " + std::to_string(i) + " is not set");
        // A card must be able to show any kind, as answerKinds may give it any index below _kinds.
        if (_answerShapes[i]->childCount() < _kinds)
            return fail("field '_answerShapes' card '" + _answerShapes[i]->gameObject().path() + "' shows " +
                        std::to_string(_answerShapes[i]->childCount()) + " kinds, the animals have " + std::to_string(_kinds));
    }
    // Every card shows another kind.
    if (int(_answerShapes.size()) > _kinds)
        return fail("field '_answerShapes' holds " + std::to_string(_answerShapes.size()) + " cards but there are only " +
                    std::to_string(_kinds) + " kinds");
    return true;
}

bool WarmAreaAnimalsGame::readTemplate() {
    const std::string where = gameObject().path() + ": field '_animalSequencePrefab'";
    if (!_animalSequencePrefab) {
        Console::logError(where + " is not set; no question can be asked", this);
        return false;
    }
    const std::string file = "templates/" + _animalSequencePrefab->path() + ".json";
    // The kinds are counted on a temporary instance, which is destroyed again before the method
    // returns.
    engine::GameObject* probe = _animalSequencePrefab->instantiate(world());
    Animal* animal = probe ? probe->getComponent<Animal>() : nullptr;
    // Read before the probe is destroyed, because animal belongs to it; afterwards the pointer is
    // only compared with null.
    int kinds = animal ? animal->childCount() : 0;
    if (probe) world().destroyImmediate(*probe);
    if (!animal) {
        Console::logError(file + ": the template is not an ObjectSequence of animal kinds; no question can be asked", this);
        return false;
    }
    if (kinds < 2) {
        Console::logError(file + ": field 'children' holds " + std::to_string(kinds) + " kinds, a row needs two; no question can be asked",
                          this);
        return false;
    }
    // Each question takes two new kinds: an odd one out would leave a row with one kind.
    if (kinds % 2 != 0) {
        Console::logError(file + ": field 'children' holds " + std::to_string(kinds) + " kinds, an odd number; the last kind is left out",
                          this);
        // With 7 kinds the game plays with 6, enough for three questions.
        --kinds;
    }
    _kinds = kinds;
    return true;
}

engine::Routine WarmAreaAnimalsGame::SpawnAnimals() {
    co_await engine::waitForSeconds(FIRST_WAIT);
    if (gameIsDead) co_return;
    ++_asked;
    const int rowLength = draw01() <= 0.5 ? 4 : 5;
    const int a = _warmAnimalRandom->getRandom();
    const int b = _warmAnimalRandom->getRandom();

    std::vector<engine::Ref<engine::GameObject>> places = placesFor(rowLength);
    // This moves the scene's place objects themselves. With places at x -4, -2, 0, 2, 4, a row of
    // four puts the middle two at about -1.33 and 1.33; a later row of five has a step of 2 again
    // and returns them to -2 and 0.
    DistributeArray(places, DistributionAxis::X);
    for (int i = 0; i < rowLength; ++i) {
        // Even positions get a and odd ones b, so the hidden last animal is b in a row of four and
        // a in a row of five.
        spawnAnimal(*places[size_t(i)], i % 2 == 0 ? a : b);
        // No wait follows the last animal: it starts at scale 0 and is hidden below before it can
        // grow into view.
        if (i < rowLength - 1) co_await engine::waitForSeconds(GROW_SECONDS);
        if (gameIsDead) co_return;
    }

    Animal& hidden = *_spawnedAnimals.back();
    hidden.gameObject().setActive(false);
    showQuestionMark(hidden.transform().position());
    co_await engine::waitForSeconds(GROW_SECONDS);
    if (gameIsDead) co_return;

    std::vector<int> kinds = answerKinds(int(hidden.CurrentChildIndex()));
    // Changes the order in which the cards rise; each card keeps its own x.
    OskUtils::Common::ArrayUtils::randomizeList(_answerShapes);
    for (size_t i = 0; i < _answerShapes.size(); ++i) {
        slideUp(*_answerShapes[i], kinds[i]);
        co_await engine::waitForSeconds(CARD_GAP_SECONDS);
        if (gameIsDead) co_return;
    }
}

std::vector<engine::Ref<engine::GameObject>> WarmAreaAnimalsGame::placesFor(int rowLength) const {
    if (rowLength >= PLACES) return {_spawnPositions.begin(), _spawnPositions.begin() + PLACES};
    // A shorter row keeps both ends of the five places and spreads out between them.
    return {_spawnPositions[0], _spawnPositions[1], _spawnPositions[2], _spawnPositions[4]};
}

void WarmAreaAnimalsGame::spawnAnimal(const engine::GameObject& place, int kind) {
    engine::GameObject* go = _animalSequencePrefab->instantiate(world());
    Animal* animal = go ? go->getComponent<Animal>() : nullptr;
    if (!animal) return;
    engine::Transform& t = go->transform();
    t.setPosition(place.transform().position());
    t.setLocalScale({0, 0, 1});
    // Selects the kind while the scale is still zero, so no other kind is seen first.
    animal->setCurrentChildIndex(kind);
    Tweens::scale(t, 1.0f, GROW_SECONDS);
    _spawnedAnimals.emplace_back(*animal);
}

void WarmAreaAnimalsGame::showQuestionMark(engine::Vector3 at) {
    engine::GameObject& mark = *_questionMark;
    mark.setActive(true);
    engine::Transform& t = mark.transform();
    // The mark is reused for every question, so an earlier scale tween must not work against the
    // new one.
    Tweens::kill(t);
    t.setPosition(at);
    t.setLocalScale({0, 0, 1});
    Tweens::scale(t, 1.0f, GROW_SECONDS);
    // Starts transparent, so that the fade to 1 is visible each time.
    for (auto* sprite : mark.getComponentsInChildren<engine::SpriteRenderer>(true)) sprite->color.a = 0;
    fadeQuestionMark(1, QUESTION_FADE_SECONDS, 0);
}

void WarmAreaAnimalsGame::fadeQuestionMark(float alpha, double seconds, double delay) {
    for (auto* sprite : _questionMark->getComponentsInChildren<engine::SpriteRenderer>(true)) {
        // Ends a fade still running or delayed on this sprite, which would otherwise compete for
        // the same alpha.
        Tweens::kill(*sprite);
        Tweens::fade(*sprite, alpha, seconds).setDelay(delay);
    }
}

std::vector<int> WarmAreaAnimalsGame::answerKinds(int hidden) const {
    // A fresh bag over every kind: the cards never show a kind twice.
    Randomizer others(0, _kinds - 1, false);
    // The hidden kind is already in the list, so it is barred from the draws. With three cards two
    // more kinds are drawn; readScene has made sure there are at least as many kinds as cards.
    others.randomRule->addBlock(hidden);
    std::vector<int> kinds{hidden};
    while (kinds.size() < _answerShapes.size()) kinds.push_back(others.getRandom());
    // The cards come up one after another: the right one must not always be the first.
    OskUtils::Common::ArrayUtils::randomizeList(kinds);
    return kinds;
}

void WarmAreaAnimalsGame::slideUp(Shape& card, int kind) {
    card.gameObject().setActive(true);
    card.Init(kind);
    // The subscription is kept with its card so that stopAnswers can remove it. Without that, the
    // reused card would gain one more handler per question and report a single tap several times.
    _listening.emplace_back(card, card.OnShapeClicked.add(*this, [this](int index, Shape& shape) { ShapeClicked(index, shape); }));
    engine::Transform& t = card.transform();
    Tweens::kill(t);
    engine::Vector3 p = t.position();
    // Only y changes, so the card rises in its own column.
    p.y = CARD_HIDDEN_Y;
    t.setPosition(p);
    engine::Ref<Shape> ready(card);
    // The tween may outlive the card, so the callback holds a Ref and tests it before use.
    Tweens::moveY(t, CARD_SHOWN_Y, CARD_SLIDE_SECONDS).setEase(Ease::OutBack).onComplete([ready] {
        if (ready) ready->Ready();
    });
}

int WarmAreaAnimalsGame::hiddenKind() const {
    // No kind has the index -1, so a tap cannot count as right while there is no hidden animal.
    if (_spawnedAnimals.empty() || !_spawnedAnimals.back()) return -1;
    return int(_spawnedAnimals.back()->CurrentChildIndex());
}

void WarmAreaAnimalsGame::ShapeClicked(int shapeAnimalIndex, Shape& shape) {
    if (gameIsDead) return;
    if (shape.AnswerChecked(shapeAnimalIndex == hiddenKind())) rightAnswer(shape);
    else wrongAnswer(shape);
}

// Closes the question for all cards: it removes the handlers of those already dealt and clears the
// click flag on every card, dealt or not.
void WarmAreaAnimalsGame::stopAnswers() {
    for (auto& [card, subscription] : _listening)
        if (card) card->OnShapeClicked.remove(subscription);
    _listening.clear();
    for (auto& card : _answerShapes)
        if (card) card->_canClick = false;
}

void WarmAreaAnimalsGame::rightAnswer(Shape& chosen) {
    // Done before any movement, so that no second tap is judged while the cards fly and drop.
    stopAnswers();
    for (auto& card : _answerShapes) {
        if (!card || card.get() == &chosen) continue;
        // A card still sliding up must not land (and take taps) after it has dropped.
        Tweens::kill(card->transform());
        Tweens::moveY(card->transform(), CARD_HIDDEN_Y, CARD_DROP_SECONDS).setEase(Ease::InOutBack);
    }
    // The fade waits 0.25 s and takes 0.5 s, so it begins halfway through the 0.5 s flight and
    // ends 0.25 s after the card arrives.
    fadeQuestionMark(0, QUESTION_FADE_SECONDS, GROW_SECONDS);
    engine::Transform& t = chosen.transform();
    // The chosen card may still have a slide running, which would pull against the flight.
    Tweens::kill(t);
    engine::Ref<Shape> flying(chosen);
    Tweens::move(t, _questionMark->transform().position(), CARD_FLY_SECONDS).onComplete([this, flying] {
        if (flying) arrived(*flying);
    });
}

void WarmAreaAnimalsGame::arrived(Shape& chosen) {
    chosen.gameObject().setActive(false);
    // The flight changed x as well, and slideUp sets only y; without this the card would rise
    // under the question mark next time.
    chosen.transform().setPosition(placeOf(chosen));
    if (gameIsDead) return;
    // The real animal appears in the spot where the card has just vanished.
    if (!_spawnedAnimals.empty() && _spawnedAnimals.back()) _spawnedAnimals.back()->gameObject().setActive(true);
    Console::log("GOOD!");
    goodAnswer(*_questionMark);
    // Each question uses two kinds, so with 6 kinds this ends the game after the third right
    // answer.
    if (!_warmAnimalRandom->randomRule->hasNumbersLeft()) {
        Console::log("GAME OVER!");
        die(1);
        return;
    }
    startRoutine(nextQuestionLater());
}

engine::Vector3 WarmAreaAnimalsGame::placeOf(const Shape& card) const {
    for (const auto& [c, place] : _cardPlaces)
        if (c.get() == &card) return place;
    // A card that start did not record stays where it is.
    return card.transform().position();
}

engine::Routine WarmAreaAnimalsGame::nextQuestionLater() {
    co_await engine::waitForSeconds(NEXT_QUESTION_DELAY);
    // The fade's end states reach OnFadeDone, which carries the cycle on.
    if (!gameIsDead && _fsScreen) _fsScreen->FadeInOut(SLOW_VEIL.speed, SLOW_VEIL.hold);
}

void WarmAreaAnimalsGame::wrongAnswer(Shape& shape) {
    // The animal itself shakes "no" while its card tilts.
    engine::GameObject* animal = shape.GetCurrentChild();
    // A true result leaves the handlers in place, so the child can try another card; a false one
    // closes the question.
    if (badAnswer(animal ? *animal : shape.gameObject())) {
        Console::log("BAD!");
        return;
    }
    stopAnswers();
}

void WarmAreaAnimalsGame::OnFadeDone(FadeScreen&, FadeState state) {
    if (gameIsDead || !_playable) return;
    // The row is swapped in two steps: the old animals go at one end of the fade and the new ones
    // come only at the other.
    if (state == FadeState::VISIBLE) destroyAnimals();
    else if (state == FadeState::INVISIBLE) startRoutine(SpawnAnimals());
}

void WarmAreaAnimalsGame::destroyAnimals() {
    for (auto& animal : _spawnedAnimals)
        if (animal) world().destroy(animal->gameObject());
    // Must be empty before the next row, because back() has to be that row's last animal; until
    // then hiddenKind returns -1.
    _spawnedAnimals.clear();
    _questionMark->setActive(false);
}
