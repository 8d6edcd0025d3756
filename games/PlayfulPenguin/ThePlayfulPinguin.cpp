/*
 * Asks which igloo holds the item that belongs with the penguin's, one StartGame routine per
 * question. start checks the scene, builds the bag of items and starts the first question; a click
 * on the right igloo runs partnerChosen, which clears the stage and starts the next question, or
 * ends the game when the bag is empty. Item numbers tie it together: they are the child index in
 * the elements, the index of the voice and the input to ItemPairs. _canClick is the shared gate,
 * opened once a question is on stage and shut while an answer is dealt with.
 */
#include "games/PlayfulPenguin/ThePlayfulPinguin.h"

#include <algorithm>
#include <string>

#include "engine/Physics/Collider2D.h"
#include "engine/Platform/Console.h"
#include "engine/Render/Renderer.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Tween/Tweens.h"
#include "framework/Common/ArrayUtils.h"
#include "framework/Common/ObjectExtensions.h"
#include "framework/Events/MouseEventProccessor.h"
#include "framework/Events/MouseEventSystem.h"
#include "framework/Events/SequenceMouseEvent.h"
#include "framework/GameUtil/RandomizerRules/DefaultRandomRule.h"
#include "games/PlayfulPenguin/ItemPairs.h"

REGISTER_COMPONENT(ThePlayfulPinguin);

using engine::Console;
using engine::Ease;
using OskUtils::Events::MouseEventType;
using OskUtils::GameUtil::Randomizer;
using OskUtils::GameUtil::RandomizerRules::DefaultRandomRule;
using OskUtils::Sound::SoundManager;

namespace {
// Three answers that differ: the partner, and two more after the item, its partner and
// the item kept apart from it are taken out.
constexpr int MIN_ITEMS = 6;
}  // namespace

void ThePlayfulPinguin::start() {
    // A clip set in the scene replaces the inherited one before the base class starts; an unset
    // one leaves it alone.
    if (_goodFXClip) goodFXClip = _goodFXClip;
    if (_badFXClip) badFXClip = _badFXClip;
    VadIza_MainGameScript::start();
    if (!checkScene()) return;
    registerVoices();
    listenToElements();
    // The bag spans the items counted by checkScene, so it cannot be built before that check.
    _iglooTypeRandomnes.emplace(Randomizer::CreateRandomizer<DefaultRandomRule>(0, _itemCount - 1, false));
    OskUtils::Events::MouseEventProccessor::Instance().captureMouseMouveEvents = true;
    startRoutine(StartGame());
}

bool ThePlayfulPinguin::checkScene() {
    const std::string here = gameObject().path() + ": game field '";
    if (int(_pinguinIgloo.size()) != ELEMENTS || std::ranges::any_of(_pinguinIgloo, [](const auto& e) { return !e; })) {
        Console::logError(here + "_pinguinIgloo' needs the penguin and three igloos, each an object sequence of items; no question is asked",
                          this);
        return false;
    }
    // The smallest count wins, since an item number must exist in every element: with 8, 8, 6 and
    // 8 children, only items 0 to 5 are used.
    _itemCount = _pinguinIgloo[0]->childCount();
    for (const auto& element : _pinguinIgloo) _itemCount = std::min(_itemCount, element->childCount());
    // An odd count would leave the last item alone: with 7 items, item 6 has partner 7, which lies
    // outside the count.
    if (_itemCount < MIN_ITEMS || _itemCount % 2 != 0) {
        Console::logError(here + "_pinguinIgloo' needs pairs of items, at least " + std::to_string(MIN_ITEMS / 2) +
                              " pairs in every element, has " + std::to_string(_itemCount) + " items; no question is asked",
                          this);
        return false;
    }
    if (int(_listenButtons.size()) != ELEMENTS || std::ranges::any_of(_listenButtons, [](const auto& b) { return !b; }))
        Console::logError(here + "_listenButtons' needs one button per element (4), has " + std::to_string(_listenButtons.size()) +
                              "; a missing one is not shown",
                          this);
    if (int(_audioClips.size()) < _itemCount || std::ranges::any_of(_audioClips, [](const auto& c) { return !c; }))
        Console::logError(here + "_audioClips' needs one voice per item (" + std::to_string(_itemCount) + "), has " +
                              std::to_string(std::ranges::count_if(_audioClips, [](const auto& c) { return bool(c); })) +
                              "; a missing one stays silent",
                          this);
    if (!_grayScaleMaterial) Console::logError(here + "_grayScaleMaterial' is not set; a wrong igloo keeps its colours", this);
    if (!_defaultMaterial) Console::logError(here + "_defaultMaterial' is not set; the engine's default is used", this);
    return true;
}

void ThePlayfulPinguin::registerVoices() {
    // Same length as _audioClips, with null for a missing voice, so that an item number finds its
    // own voice.
    _voiceClips.assign(_audioClips.size(), nullptr);
    for (size_t item = 0; item < _audioClips.size(); ++item)
        if (_audioClips[item]) _voiceClips[item] = sManager->addSound(_audioClips[item], SoundManager::VOICE);
}

void ThePlayfulPinguin::listenToElements() {
    // Starts at 1 because element 0 is the penguin, which is no answer.
    for (int i = 1; i < ELEMENTS; ++i)
        OskUtils::Common::GetOrAddComponent<OskUtils::Events::SequenceMouseEvent>(_pinguinIgloo[size_t(i)]->gameObject())
            .MouseEvent.add(*this, [this](Element* igloo, MouseEventType type) { OnIglooClick(igloo, type); });
    for (size_t i = 0; i < _listenButtons.size(); ++i) {
        engine::GameObject* button = _listenButtons[i].get();
        if (!button) continue;
        button->transform().setLocalScale({0, 0, 1});
        if (auto* collider = button->getComponent<engine::Collider2D>()) collider->setEnabled(false);
        OskUtils::Common::GetOrAddComponent<OskUtils::Events::MouseEventSystem>(*button).MouseEvent.add(
            *this, [this, i](engine::GameObject*, MouseEventType type) { OnListenClick(int(i), type); });
    }
}

// Each run takes one item out of the bag, so six items make at most six questions. Clicks open
// about 1.5 seconds in, after both waits.
engine::Routine ThePlayfulPinguin::StartGame() {
    _badIgloos.clear();
    int item = _iglooTypeRandomnes->getRandom();
    ++asked;
    std::array<int, ANSWERS> answers = drawAnswers(item);
    for (int i = 0; i < ELEMENTS; ++i) {
        Element& element = *_pinguinIgloo[size_t(i)];
        bool isPenguin = i == 0;
        element.setCurrentChildIndex(isPenguin ? item : answers[size_t(i - 1)]);
        engine::Transform& t = element.transform();
        engine::Vector3 at = t.position();
        // Put at the away height first, then slid in one after the other: the delay is 0 for the
        // penguin and grows by one step per igloo.
        t.setPosition({at.x, isPenguin ? PENGUIN_AWAY_Y : IGLOO_AWAY_Y, at.z});
        engine::Tweens::moveY(t, isPenguin ? PENGUIN_Y : IGLOO_Y, SLIDE_SECONDS).setEase(Ease::OutBack).setDelay(i * IGLOO_DELAY_STEP);
        // Takes away the grey a wrong igloo got in the question before.
        setMaterial(element, _defaultMaterial);
    }
    co_await engine::waitForSeconds(1);
    showListenButtons(LISTEN_SCALE, 0.5);
    co_await engine::waitForSeconds(0.5);
    // The game can end during the waits, and the gate must then stay shut.
    _canClick = !gameIsDead;
}

// Gives the partner and two wrong items in random order. For item 0 the partner is 1, and 0, 1 and
// 4 are blocked; of six items that leaves 2, 3 and 5 for the two draws.
std::array<int, ThePlayfulPinguin::ANSWERS> ThePlayfulPinguin::drawAnswers(int item) const {
    // A bag of its own: the penguin's bag is empty by the last question.
    Randomizer others = Randomizer::CreateRandomizer<DefaultRandomRule>(0, _itemCount - 1, false);
    int partner = ItemPairs::partnerOf(item);
    others.randomRule->addBlock(item);
    others.randomRule->addBlock(partner);
    if (auto apart = ItemPairs::keptApartFrom(item)) others.randomRule->addBlock(*apart);
    std::array<int, ANSWERS> answers{partner, others.getRandom(), others.getRandom()};
    // Without the shuffle the right igloo would always be the first.
    OskUtils::Common::ArrayUtils::randomize(answers);
    return answers;
}

void ThePlayfulPinguin::showListenButtons(float scale, double seconds) {
    for (auto& button : _listenButtons) {
        if (!button) continue;
        // A collider shrunk to nothing has no place in physics: it is off while the button is away.
        engine::Ref<engine::Collider2D> collider = button->getComponent<engine::Collider2D>();
        bool showing = scale > 0;
        if (!showing && collider) collider->setEnabled(false);
        engine::Tween grow = engine::Tweens::scale(button->transform(), scale, seconds).setEase(showing ? Ease::OutBack : Ease::Linear);
        // The collider comes back only when the button is fully grown; the callback holds its own
        // Ref and tests it again then.
        if (showing) grow.onComplete([collider] {
            if (collider) collider->setEnabled(true);
        });
    }
}

void ThePlayfulPinguin::setMaterial(Element& element, const std::shared_ptr<engine::Material>& material) {
    for (engine::Renderer* renderer : element.gameObject().getComponentsInChildren<engine::Renderer>(true))
        renderer->setSharedMaterial(material);
}

bool ThePlayfulPinguin::isIgloo(const Element& element) const {
    for (int i = 1; i < ELEMENTS && size_t(i) < _pinguinIgloo.size(); ++i)
        if (_pinguinIgloo[size_t(i)].get() == &element) return true;
    return false;
}

bool ThePlayfulPinguin::isBad(const Element& igloo) const {
    return std::ranges::any_of(_badIgloos, [&](const auto& bad) { return bad.get() == &igloo; });
}

// If the penguin shows 5, the igloo showing 4 is right, since 4 and 5 are a pair.
bool ThePlayfulPinguin::isPartner(const Element& igloo) const {
    Element* shown = penguin();
    return shown && isIgloo(igloo) && itemOf(igloo) == ItemPairs::partnerOf(itemOf(*shown));
}

void ThePlayfulPinguin::OnListenClick(int element, MouseEventType type) {
    if (type != MouseEventType::CLICK || !_canClick || gameIsDead) return;
    if (element < 0 || size_t(element) >= _pinguinIgloo.size() || !_pinguinIgloo[size_t(element)]) return;
    size_t item = size_t(itemOf(*_pinguinIgloo[size_t(element)]));
    // Whatever is still sounding stops first, so voices do not pile up when buttons are pressed in
    // a row.
    sManager->StopAll();
    sManager->CleanUp();
    if (item < _voiceClips.size() && _voiceClips[item]) sManager->Play(_voiceClips[item]);
}

void ThePlayfulPinguin::OnIglooClick(Element* igloo, MouseEventType type) {
    if (!igloo || gameIsDead || !_canClick) return;
    if (type == MouseEventType::CLICK) {
        if (isPartner(*igloo)) {
            // Shut before the routine starts, so a second click cannot run partnerChosen twice for
            // one question.
            _canClick = false;
            startRoutine(partnerChosen(*igloo));
        } else if (!isBad(*igloo)) {
            wrongIgloo(*igloo);
        }
        return;
    }
    // A bad igloo no longer reacts to the pointer until the next question clears the list.
    if (!isBad(*igloo)) hoverIgloo(*igloo, type);
}

engine::Routine ThePlayfulPinguin::partnerChosen(Element& igloo) {
    // The igloo may be gone after a wait, so the code after it uses this Ref and tests it, and
    // leaves the parameter alone.
    engine::Ref<Element> chosen = &igloo;
    Console::log("Good");
    sManager->StopAll();
    sManager->CleanUp();
    goodAnswer(igloo.gameObject());
    for (int i = 1; i < ELEMENTS; ++i)
        if (Element* other = _pinguinIgloo[size_t(i)].get(); other != &igloo)
            engine::Tweens::moveY(other->transform(), IGLOO_AWAY_Y, SLIDE_SECONDS).setEase(Ease::InOutBack);
    showListenButtons(0, 0.25);
    co_await engine::waitForSeconds(1.5);
    if (!chosen) co_return;
    engine::Tweens::moveY(chosen->transform(), IGLOO_AWAY_Y, SLIDE_SECONDS).setEase(Ease::InOutBack);
    engine::Tweens::moveY(penguin()->transform(), PENGUIN_AWAY_Y, SLIDE_SECONDS).setEase(Ease::InOutBack);
    co_await engine::waitForSeconds(0.5);
    // Asked here rather than in StartGame, which draws without looking whether the bag holds
    // anything.
    if (!_iglooTypeRandomnes->randomRule->hasNumbersLeft()) {
        Console::log("GAME OVER!");
        die(1);
        co_return;
    }
    // A hover may have left it enlarged; it comes back at its own size.
    overTween.kill();
    if (chosen) chosen->transform().setLocalScale({1, 1, 1});
    co_await engine::waitForSeconds(0.2);
    startRoutine(StartGame());
}

void ThePlayfulPinguin::wrongIgloo(Element& igloo) {
    // Its hover tweens stop before the "no" wiggle starts, which must end where it began.
    engine::Tweens::kill(igloo.gameObject());
    // Stays shut if badAnswer returns false, because the function leaves before opening it again.
    _canClick = false;
    if (!badAnswer(igloo.gameObject())) return;  // the last heart: the game has ended
    _canClick = true;
    // Remembered so that more clicks on this igloo cost nothing in this question.
    _badIgloos.push_back(&igloo);
    setMaterial(igloo, _grayScaleMaterial);
    Console::log("Bad!");
    // The kill above can stop the hover growth midway, so the igloo is brought back to size 1.
    engine::Tweens::scale(igloo.transform(), 1.0f, 0.25).setEase(Ease::InOutExpo);
}

void ThePlayfulPinguin::hoverIgloo(Element& igloo, MouseEventType type) {
    if (type == MouseEventType::OVER || type == MouseEventType::ENTER) {
        // While the growth runs, further OVER and ENTER events must not start it anew.
        if (overTween.isActive()) return;
        overTween = engine::Tweens::scale(igloo.transform(), HOVER_SCALE, 0.25).setEase(Ease::OutExpo);
    } else if (type == MouseEventType::EXIT) {
        overTween.kill();
        // Also stops a scaling that overTween does not refer to, so nothing works against the way
        // back to size 1.
        engine::Tweens::kill(igloo.gameObject());
        engine::Tweens::scale(igloo.transform(), 1.0f, 0.25).setEase(Ease::InOutExpo);
    }
}
