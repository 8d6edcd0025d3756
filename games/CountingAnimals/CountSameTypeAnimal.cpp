/*
 * Asks how many animals of one kind are on screen and lets the child answer with numbered cards.
 * After start has checked the scene, SpawnAnimals draws a count and a kind, brings the animals in
 * one after another and deals the cards. OnAnswerClick passes a click to rightCard or wrongCard; a
 * right one leads through EffectCompleted to a fade, and OnFadeDone clears the stage under the
 * veil and starts the next question once it has lifted. _canClick is shut from a right answer
 * until the next cards are dealt, and a card's listeners decide whether that card still takes
 * part.
 */
#include "games/CountingAnimals/CountSameTypeAnimal.h"

#include <charconv>
#include <string>

#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Platform/Console.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Tween/Tweens.h"
#include "framework/Common/ArrayUtils.h"
#include "framework/Common/ObjectExtensions.h"
#include "framework/Events/MouseEventProccessor.h"
#include "framework/Events/MouseEventSystem.h"
#include "framework/Events/ParticleSystemEvent.h"
#include "framework/Visual/ObjectSequence.h"

REGISTER_COMPONENT(CountSameTypeAnimal);

using engine::Console;
using engine::Ease;
namespace Tweens = engine::Tweens;
using OskUtils::Events::MouseEventSystem;
using OskUtils::Events::MouseEventType;
using OskUtils::Visual::FadeScreen;
using OskUtils::Visual::FadeState;
using OskUtils::Visual::ObjectSequence;

namespace {

constexpr double FADE_IN_SECONDS = 0.5;
constexpr double ANIMAL_GAP_SECONDS = 0.1;
constexpr double CARD_IN_SECONDS = 0.5;
constexpr double CARD_STEP_SECONDS = 0.1;
constexpr double CARD_BACK_SECONDS = 0.25;
constexpr double CARD_OUT_SECONDS = 0.25;
constexpr const char* SECOND_ANIMAL_LAYER = "foreground2";

MouseEventSystem* eventsOf(const engine::GameObject& card) { return card.getComponent<MouseEventSystem>(); }

}  // namespace

// The whole name has to be a number: "7" gives 7, while "7a", "card7" and an empty name give
// nothing. A value too large for int also gives nothing.
std::optional<int> CountSameTypeAnimal::cardNumber(const engine::GameObject& card) {
    const std::string& name = card.name();
    int value = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    if (error != std::errc() || end != name.data() + name.size() || name.empty()) return std::nullopt;
    return value;
}

// Having a listener doubles as the mark of a card still in play, since stopListening strips it
// from cards that are out.
bool CountSameTypeAnimal::listensTo(const engine::GameObject& card) const {
    MouseEventSystem* events = eventsOf(card);
    return events && !events->MouseEvent.empty();
}

void CountSameTypeAnimal::start() {
    VadIza_MainGameScript::start();
    playable = checkScene();
    if (!playable) return;
    _fsScreen = &createFadeScreen();
    _fsScreen->FadeEvent.add(*this, [this](FadeScreen& screen, FadeState state) { OnFadeDone(screen, state); });
    // Kinds are drawn without repeats until they run out; drawKind then refills them.
    _animalRandom.emplace(0, kindCount - 1, false);
    _animalCountRandom.emplace(1, MAX_ANIMALS, true);
    startRoutine(SpawnAnimals());
    OskUtils::Events::MouseEventProccessor::Instance().captureMouseMouveEvents = true;
}

// Stops at the first fault that makes the game unplayable. The later code uses places and cards
// without null checks and relies on this having passed.
bool CountSameTypeAnimal::checkScene() {
    auto fail = [&](const std::string& field, const std::string& why) {
        Console::logError(gameObject().path() + ": game field '" + field + "' " + why + "; the game stays still", this);
        return false;
    };
    if (!_animalPrefab) return fail("_animalPrefab", "is not set");
    kindCount = countKinds();
    if (kindCount < 1) return fail("_animalPrefab", "is not an object sequence of animal kinds");
    if (int(_spawnPositions.size()) < MAX_ANIMALS)
        return fail("_spawnPositions", "needs " + std::to_string(MAX_ANIMALS) + " places, has " + std::to_string(_spawnPositions.size()));
    for (const auto& place : _spawnPositions)
        if (!place) return fail("_spawnPositions", "holds a place that is not in the scene");
    // One slot more than MAX_ANIMALS lets a card's number be its index; slot 0 stays unused.
    std::vector<bool> numbered(MAX_ANIMALS + 1, false);
    for (const auto& card : _answerShapes) {
        if (!card) return fail("_answerShapes", "holds a card that is not in the scene");
        std::optional<int> n = cardNumber(*card);
        if (!n) return fail("_answerShapes", "holds card '" + card->path() + "', whose name is not its number");
        // Numbers outside the range are allowed and simply can never be right. Two cards with the
        // same number are both accepted as the answer.
        if (*n >= 1 && *n <= MAX_ANIMALS) numbered[size_t(*n)] = true;
    }
    for (int n = 1; n <= MAX_ANIMALS; ++n)
        if (!numbered[size_t(n)]) return fail("_answerShapes", "has no card named \"" + std::to_string(n) + "\"");
    // Scene mistakes that leave the game playable.
    if (kindCount < toAsk)
        Console::logError(gameObject().path() + ": game field '_animalPrefab' holds " + std::to_string(kindCount) +
                              " animal kinds, fewer than the " + std::to_string(toAsk) + " questions; kinds come again",
                          this);
    if (!_grayScaleMaterial)
        Console::logError(gameObject().path() + ": game field '_grayScaleMaterial' is not set; a wrong card does not turn grey", this);
    return true;
}

// Returns 0 when the copy fails or has no ObjectSequence, which makes checkScene reject the
// template.
int CountSameTypeAnimal::countKinds() const {
    // A template is data until it is built: one copy, gone at once, tells how many kinds it shows.
    engine::GameObject* probe = _animalPrefab->instantiate(world());
    if (!probe) return 0;
    probe->setActive(false);
    auto* kinds = probe->getComponent<ObjectSequence>();
    int count = kinds ? kinds->childCount() : 0;
    world().destroy(*probe);
    return count;
}

int CountSameTypeAnimal::drawKind() {
    // Only a template with fewer kinds than questions runs out; its kinds then come again.
    if (!_animalRandom->randomRule->hasNumbersLeft()) _animalRandom->randomRule->Reset();
    return _animalRandom->getRandom();
}

engine::Routine CountSameTypeAnimal::SpawnAnimals() {
    animalCount = _animalCountRandom->getRandom();
    animalKind = drawKind();
    for (int i = 0; i < animalCount; ++i) {
        spawnAnimal(i);
        // The wait grows with the index. With four animals they appear at about 0, 0, 0.1 and 0.3
        // s, and the cards are dealt at 0.6 s.
        co_await engine::waitForSeconds(i * ANIMAL_GAP_SECONDS);
    }
    dealCards();
    // Opened as soon as the cards are dealt, so a card can be clicked while it is still sliding
    // in.
    _canClick = !gameIsDead;
}

void CountSameTypeAnimal::spawnAnimal(int index) {
    engine::GameObject* animal = _animalPrefab->instantiate(world());
    if (!animal) return;
    animal->transform().setPosition(_spawnPositions[size_t(index)]->transform().position());
    if (auto* kinds = animal->getComponent<ObjectSequence>()) {
        kinds->setCurrentChildIndex(animalKind);
        // Only the second animal moves to the other layer. All its kind pictures are moved, so it
        // does not matter which one is showing.
        if (index == 1)
            for (auto& kind : kinds->children)
                if (kind)
                    for (auto* r : kind->getComponentsInChildren<engine::Renderer>(true)) r->sortingLayerName = SECOND_ANIMAL_LAYER;
    }
    for (auto* sprite : animal->getComponentsInChildren<engine::SpriteRenderer>(true)) {
        // Made transparent before the fade starts, so the animal does not show at full strength
        // first.
        sprite->color.a = 0;
        Tweens::fade(*sprite, 1, FADE_IN_SECONDS).setEase(Ease::Linear);
    }
    _spawnedAnimals.emplace_back(animal);
}

void CountSameTypeAnimal::dealCards() {
    // Each card keeps its own height, so the shuffle changes only the order in which cards slide
    // in.
    OskUtils::Common::ArrayUtils::randomizeList(_answerShapes);
    for (size_t j = 0; j < _answerShapes.size(); ++j) {
        engine::GameObject& card = *_answerShapes[j];
        // Takes off the grey that a wrong answer left on the card in the previous question.
        setMaterial(card, _defaultMaterial);
        auto& events = OskUtils::Common::GetOrAddComponent<MouseEventSystem>(card);
        // Leaves exactly one listener per card: a second would judge one click twice. Cards
        // silenced in the last question get theirs back here.
        events.RemoveAllListeners();
        events.MouseEvent.add(*this, [this](engine::GameObject* target, MouseEventType type) { OnAnswerClick(target, type); });
        engine::Transform& t = card.transform();
        // A slide still running would pull the card away from its hidden start.
        Tweens::kill(t);
        engine::Vector3 at = t.position();
        t.setPosition({CARD_HIDDEN_X, at.y, at.z});
        // The first card in the list waits 0.1 s and the third 0.3 s, so they arrive one by one.
        Tweens::moveX(t, CARD_SHOWN_X, CARD_IN_SECONDS).setEase(Ease::OutBack).setDelay(double(j + 1) * CARD_STEP_SECONDS);
    }
}

void CountSameTypeAnimal::OnAnswerClick(engine::GameObject* target, MouseEventType type) {
    if (!target || !_canClick || gameIsDead || !listensTo(*target)) return;
    switch (type) {
        case MouseEventType::CLICK:
            if (cardNumber(*target) == animalCount) rightCard(*target);
            else wrongCard(*target);
            break;
        case MouseEventType::OVER:
        case MouseEventType::ENTER:
            // One handle serves all cards, so repeated OVER events do not restart a running
            // slide-out, and no second card slides out until the first has finished or been left.
            if (!_answerShapeTween.isActive()) hoverCard(*target);
            break;
        case MouseEventType::EXIT:
            leaveCard(*target);
            break;
        default:
            break;
    }
}

void CountSameTypeAnimal::rightCard(engine::GameObject& card) {
    Console::log("STAGE COMPLETE!");
    _canClick = false;
    stopSlideOut();
    // Every card falls silent, not just the clicked one, and each returns to its normal place in
    // case it was sliding or hovered.
    for (auto& each : _answerShapes) {
        stopListening(*each);
        Tweens::kill(each->transform());
        slideCard(*each, CARD_SHOWN_X, CARD_BACK_SECONDS, Ease::InOutExpo);
    }
    play(goodFXSoundclip);
    engine::GameObject* effect = goodEffect ? goodEffect->instantiate(world()) : nullptr;
    auto* done = effect ? effect->getComponent<OskUtils::Events::ParticleSystemEvent>() : nullptr;
    if (!done) {
        // No stars to wait for: the answer counts all the same.
        if (effect) world().destroy(*effect);
        EffectCompleted();
        return;
    }
    effect->transform().setPosition(faceCentre(card));
    done->ParticleSystemDone.add(*this, [this](OskUtils::Events::ParticleSystemEvent&) { EffectCompleted(); });
}

void CountSameTypeAnimal::wrongCard(engine::GameObject& card) {
    stopSlideOut();
    // Without its listener the card cannot cost a second heart for the same mistake.
    stopListening(card);
    if (_grayScaleMaterial) setMaterial(card, _grayScaleMaterial);
    Tweens::kill(card.transform());
    // The card has to be sent back here, because the EXIT event that would normally do so no
    // longer reaches it.
    slideCard(card, CARD_SHOWN_X, CARD_BACK_SECONDS, Ease::InOutExpo);
    // The last heart ends the game: no more taps while it hands over.
    if (!badAnswer(card)) _canClick = false;
}

void CountSameTypeAnimal::hoverCard(engine::GameObject& card) {
    Tweens::kill(card.transform());
    // Only the slide-out is kept in the handle; slides back are not, so they never block a new
    // hover.
    _answerShapeTween = Tweens::moveX(card.transform(), CARD_HOVER_X, CARD_OUT_SECONDS).setEase(Ease::OutExpo);
}

void CountSameTypeAnimal::leaveCard(engine::GameObject& card) {
    stopSlideOut();
    Tweens::kill(card.transform());
    slideCard(card, CARD_SHOWN_X, CARD_BACK_SECONDS, Ease::InOutExpo);
}

// Resetting the handle as well as killing the tween lets the next hover start at once.
void CountSameTypeAnimal::stopSlideOut() {
    _answerShapeTween.kill();
    _answerShapeTween = {};
}

void CountSameTypeAnimal::slideCard(engine::GameObject& card, float x, double seconds, Ease ease) {
    Tweens::moveX(card.transform(), x, seconds).setEase(ease);
}

void CountSameTypeAnimal::stopListening(engine::GameObject& card) {
    if (MouseEventSystem* events = eventsOf(card)) events->RemoveAllListeners();
}

// Counts right answers only, so a wrong card never moves the game on. If toAsk is 5, the first
// four answers start a fade and the fifth ends the game.
void CountSameTypeAnimal::EffectCompleted() {
    if (gameIsDead) return;
    ++asked;
    if (asked < toAsk) {
        _fsScreen->FadeInOut(SLOW_VEIL.speed, SLOW_VEIL.hold);
        return;
    }
    Console::log("GAME OVER!");
    die(1);
}

void CountSameTypeAnimal::OnFadeDone(FadeScreen&, FadeState state) {
    if (gameIsDead || !playable) return;
    // Cards and animals are removed while the veil covers them; new animals wait until it is gone,
    // so the child sees them come in.
    if (state == FadeState::VISIBLE) {
        hideCards();
        removeAnimals();
    } else if (state == FadeState::INVISIBLE) {
        startRoutine(SpawnAnimals());
    }
}

void CountSameTypeAnimal::hideCards() {
    for (auto& card : _answerShapes) {
        engine::Transform& t = card->transform();
        // The slide back begun by the right answer must not move the card out of hiding.
        Tweens::kill(t);
        t.setPosition({CARD_HIDDEN_X, t.position().y, 0});
    }
}

void CountSameTypeAnimal::removeAnimals() {
    for (auto& animal : _spawnedAnimals)
        if (animal) world().destroy(*animal);
    _spawnedAnimals.clear();
}

// Uses the middle of the drawn picture, which can differ from the card's own position. Depth comes
// from the card, and a card without a sprite gives its plain position.
engine::Vector3 CountSameTypeAnimal::faceCentre(const engine::GameObject& card) const {
    engine::Vector3 at = card.transform().position();
    if (auto* face = card.getComponentInChildren<engine::SpriteRenderer>()) {
        engine::Bounds box = face->bounds();
        at.x = box.center.x;
        at.y = box.center.y;
    }
    return at;
}

void CountSameTypeAnimal::setMaterial(engine::GameObject& card, const std::shared_ptr<engine::Material>& material) {
    for (auto* r : card.getComponentsInChildren<engine::Renderer>(true)) r->setSharedMaterial(material);
}
