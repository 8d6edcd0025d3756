/*
 * Plays the rounds in which a candidate house must fill the gap in the street. start checks the
 * scene fields, wires the taps and the veil, and calls DoAsk, which lays out one question. A right
 * tap runs goodClick, then arrived when the house reaches the gap, then effectDone, which either
 * wins or starts the veil whose VISIBLE state calls DoAsk again. A wrong tap only marks the
 * candidate, so the same question goes on. canClick closes the taps between a right answer and the
 * next question, and playable keeps all of this off when a needed field is missing.
 */
#include "games/FindTheHouse/FindHouse.h"

#include <algorithm>
#include <string>

#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Tween/Tweens.h"
#include "framework/Common/ObjectExtensions.h"
#include "framework/Common/RandomInt.h"
#include "framework/Events/MouseEventSystem.h"
#include "framework/Events/ParticleSystemEvent.h"

REGISTER_COMPONENT(FindHouse);

using engine::Console;
using engine::Ease;
namespace Tweens = engine::Tweens;
using OskUtils::Events::MouseEventSystem;
using OskUtils::Events::MouseEventType;
using OskUtils::Visual::FadeScreen;
using OskUtils::Visual::FadeState;

namespace {

constexpr int STREET = 3;  // the street shows number children 0, 1 and 2
// The resting size of a candidate; goodClick grows the right one from here to 1, and
// resetCandidate brings it back.
constexpr float CANDIDATE_SCALE = 0.6f;
constexpr float DROPPED_Y = -10;
// Compared with a squared distance, so it stands for an offset of 0.00001 units; smaller
// differences count as not moved.
constexpr float MOVED_SQUARED = 1e-10f;

// A uniform draw in [0, 1] from the framework's seedable generator.
double draw01() { return OskUtils::Common::randomInt(0, 1001) / 1000.0; }

float squaredDistance(engine::Vector3 a, engine::Vector3 b) {
    float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

}  // namespace

// The veil is created even when the fields are unusable, but the draws and tap handlers need
// checked lists and so come after the early return.
void FindHouse::start() {
    VadIza_MainGameScript::start();
    playable = checkFields();
    FadeScreen& fade = createFadeScreen();
    fade.FadeEvent.add(*this, [this](FadeScreen& screen, FadeState state) { FSCreen_FadeEvent(screen, state); });
    FSCreen = fade;
    if (!playable) return;
    // Both draws give child indices, so the upper bound is the last index: 2 for the numbers, and
    // the look count less one for the houses.
    rndNumber.emplace(0, STREET - 1, true);
    rndHouse.emplace(0, upHouseHouses[0]->childCount() - 1, true);
    for (auto& house : downHouses) {
        OskUtils::Common::GetOrAddComponent<MouseEventSystem>(*house).MouseEvent.add(
            *this, [this](engine::GameObject* target, MouseEventType type) { DownHouseClicked(target, type); });
        // Stored in the order of downHouses and before any question moves a house, so that
        // resetCandidate can look up the home place by index.
        downHouseOriginalPositions.push_back(house->transform().position());
    }
    DoAsk();
}

// Checks in two stages: first that each needed list has its size and no empty reference, then what
// the sequences contain. A failed check does not end its stage, so the log shows all faults of
// that stage together. Faults that still allow a question only give a warning.
bool FindHouse::checkFields() {
    const std::string here = gameObject().path() + ": ";
    auto allSet = [](const auto& list) { return std::ranges::all_of(list, [](const auto& r) { return bool(r); }); };
    bool ok = true;
    auto require = [&](bool condition, const std::string& what) {
        if (!condition) Console::logError(here + what + "; no question can be asked", this);
        ok = ok && condition;
    };
    require(upHouses.size() == STREET && allSet(upHouses), "field 'upHouses' must hold three houses");
    require(upHouseNumbers.size() == STREET && allSet(upHouseNumbers), "field 'upHouseNumbers' must hold three number sequences");
    require(upHouseHouses.size() == STREET && allSet(upHouseHouses), "field 'upHouseHouses' must hold three look sequences");
    const size_t n = downHouses.size();
    require(n > 0 && allSet(downHouses), "field 'downHouses' must hold the candidates");
    require(downHouseNumbers.size() == n && allSet(downHouseNumbers), "field 'downHouseNumbers' must hold one number sequence per candidate");
    require(downHouseHouses.size() == n && allSet(downHouseHouses), "field 'downHouseHouses' must hold one look sequence per candidate");
    require(questionPanel.get() != nullptr, "field 'questionPanel' is not set");
    // The loops below dereference the entries, which is only possible once the lists are known to
    // be filled.
    if (!ok) return false;
    for (auto* numbers : {&upHouseNumbers, &downHouseNumbers})
        for (auto& s : *numbers)
            require(s->childCount() >= STREET, "number sequence '" + s->gameObject().path() + "' has fewer than three numbers");
    for (auto* looks : {&upHouseHouses, &downHouseHouses})
        for (auto& s : *looks) require(s->childCount() >= 1, "look sequence '" + s->gameObject().path() + "' has no look");
    if (!ok) return false;
    // The smallest look count over all sequences decides. With four candidates a question shows 3
    // + 4 = 7 houses, so a sequence with six looks brings the warning.
    int looks = upHouseHouses[0]->childCount();
    for (auto* list : {&upHouseHouses, &downHouseHouses})
        for (auto& s : *list) looks = std::min(looks, s->childCount());
    if (looks < int(STREET + n))
        Console::logWarning(here + "the houses have " + std::to_string(looks) + " looks, a question shows " +
                                std::to_string(STREET + n) + " houses; a look may come twice",
                            this);
    if (n < size_t(STREET))
        Console::logWarning(here + "field 'downHouses' holds " + std::to_string(n) +
                                " candidates, fewer than three; the missing number may not be offered",
                            this);
    // Only a warning, because the code that uses these two lists checks the index and the
    // reference first.
    if (downCircleRenderer.size() != n || downPanels.size() != n)
        Console::logWarning(here + "fields 'downCircleRenderer' and 'downPanels' should hold one entry per candidate", this);
    // effectDone compares after counting, so at least one question is asked in any case; the value
    // is set to match.
    if (toAsk < 1) {
        Console::logError(here + "field 'toAsk' is " + std::to_string(toAsk) + "; asking one question", this);
        toAsk = 1;
    }
    return true;
}

// The child index stands for the number itself, so street and candidate numbers can be compared
// directly. The number sequences must therefore hold their numbers in the same order.
int FindHouse::upNumber(int index) const { return int(upHouseNumbers[size_t(index)]->CurrentChildIndex()); }
int FindHouse::downNumber(int index) const { return int(downHouseNumbers[size_t(index)]->CurrentChildIndex()); }

// Compares object identity, not names or numbers.
int FindHouse::downIndexOf(const engine::GameObject& house) const {
    for (size_t i = 0; i < downHouses.size(); ++i)
        if (downHouses[i].get() == &house) return int(i);
    return -1;
}

bool FindHouse::wasClicked(const engine::GameObject& house) const {
    return std::ranges::any_of(alreadyClicked, [&](const engine::Ref<engine::GameObject>& r) { return r.get() == &house; });
}

// Lays out a whole question. The street and the candidates come first, because the gap is then cut
// into a street that is complete again.
void FindHouse::DoAsk() {
    if (!playable || gameIsDead) return;
    alreadyClicked.clear();
    showStreet();
    for (size_t i = 0; i < downHouses.size(); ++i) resetCandidate(int(i));
    // Refills the look draw after the street and the candidates have taken theirs, so the next
    // question starts with all looks.
    rndHouse->randomRule->Reset();
    currentHiddenUpHouseIndex = OskUtils::Common::randomInt(0, STREET);
    engine::GameObject& missing = *upHouses[size_t(currentHiddenUpHouseIndex)];
    engine::Vector3 at = questionPanel->transform().position();
    // Only x comes from the missing house; the panel keeps its own height and depth.
    at.x = missing.transform().position().x;
    questionPanel->transform().setPosition(at);
    questionPanel->setActive(true);
    // Hidden, not destroyed: its number is still read by missingNumber and its position by
    // goodClick, and showStreet shows it again.
    missing.setActive(false);
    // Under the veil a tap could not be seen; the clearing veil accepts them.
    canClick = !FSCreen || FSCreen->CurrentState() == FadeState::INVISIBLE;
}

void FindHouse::showStreet() {
    // 500 of the 1001 possible draws lie below 0.5, so both directions are about equally likely.
    const bool countingUp = draw01() < 0.5;
    for (int i = 0; i < STREET; ++i) {
        upHouses[size_t(i)]->setActive(true);
        // Counting up shows children 0, 1, 2 and counting down 2, 1, 0. If the first house is then
        // hidden, the missing number is child 0 or child 2.
        upHouseNumbers[size_t(i)]->setCurrentChildIndex(countingUp ? i : STREET - 1 - i);
        upHouseHouses[size_t(i)]->setCurrentChildIndex(rndHouse->getRandom());
    }
}

// Undoes what goodClick did to this candidate, whether it dropped out of view or moved into the
// gap, and gives it a new look and number.
void FindHouse::resetCandidate(int index) {
    const size_t i = size_t(index);
    engine::Transform& t = downHouses[i]->transform();
    // A tween still running would pull the house away from the place set below.
    Tweens::kill(t);
    if (squaredDistance(t.position(), downHouseOriginalPositions[i]) > MOVED_SQUARED) t.setPosition(downHouseOriginalPositions[i]);
    if (t.localScale().x != CANDIDATE_SCALE) Tweens::scale(t, CANDIDATE_SCALE, 0.01);
    if (i < downPanels.size() && downPanels[i]) downPanels[i]->setActive(true);
    downHouseHouses[i]->setCurrentChildIndex(rndHouse->getRandom());
    downHouseNumbers[i]->setCurrentChildIndex(rndNumber->getRandom());
}

// A candidate is right by its number, so any candidate that shows the missing number is accepted.
// Wrong ones are remembered until the next DoAsk, and another tap on them does nothing.
void FindHouse::DownHouseClicked(engine::GameObject* target, MouseEventType type) {
    if (type != MouseEventType::CLICK || !canClick || gameIsDead || !target || wasClicked(*target)) return;
    const int index = downIndexOf(*target);
    if (index < 0) return;
    if (downNumber(index) == missingNumber()) {
        goodClick(index);
        return;
    }
    // The last heart: no more taps while the game hands over.
    if (lifeHUD && lifeHUD->currentLifes() <= 1) canClick = false;
    badAnswer(*target);
    alreadyClicked.emplace_back(*target);
}

// Sends the tapped house to the gap while the others drop. Both of its tweens take houseMoveSpeed
// seconds, and the end of the move carries the round on.
void FindHouse::goodClick(int index) {
    // Closed first, so that no second candidate can be tapped during the flight; DoAsk or the
    // cleared veil opens it again.
    canClick = false;
    Console::log("Good click!");
    questionPanel->setActive(false);
    for (size_t i = 0; i < downHouses.size(); ++i)
        if (int(i) != index) Tweens::moveY(downHouses[i]->transform(), DROPPED_Y, houseMoveSpeed).setEase(Ease::Linear);
    const size_t i = size_t(index);
    if (i < downPanels.size() && downPanels[i]) downPanels[i]->setActive(false);
    // The house has this layer only while it flies; arrived moves it to foreground2.
    setCandidateLayer(index, "foreground3");
    engine::Transform& t = downHouses[i]->transform();
    // The short resize from resetCandidate may still be running and would work against the growth.
    Tweens::kill(t);
    Tweens::scale(t, 1.0f, houseMoveSpeed).setEase(Ease::Linear);
    engine::Vector3 gap = upHouses[size_t(currentHiddenUpHouseIndex)]->transform().position();
    Tweens::move(t, gap, houseMoveSpeed).setEase(Ease::Linear).onComplete([this, index] { arrived(index); });
}

// The layer is settled even in a lost game, but sound, effect and the next question are left out
// then. When an effect with a finish event exists, effectDone waits for that event; otherwise it
// is called at once.
void FindHouse::arrived(int index) {
    setCandidateLayer(index, "foreground2");
    if (gameIsDead) return;
    play(goodFXSoundclip);
    engine::GameObject* effect = goodEffect ? goodEffect->instantiate(world()) : nullptr;
    auto* done = effect ? effect->getComponent<OskUtils::Events::ParticleSystemEvent>() : nullptr;
    if (!done) {
        // No stars to wait for: the house is in its place all the same.
        if (effect) world().destroy(*effect);
        effectDone();
        return;
    }
    // The effect appears at the number of the hidden house, which is where the candidate now
    // stands.
    effect->transform().setPosition(upHouseNumbers[size_t(currentHiddenUpHouseIndex)]->transform().position());
    done->ParticleSystemDone.add(*this, [this](OskUtils::Events::ParticleSystemEvent&) { effectDone(); });
}

// Counts the finished question before it compares. With toAsk at 3, the first two calls lead to a
// new question and the third wins.
void FindHouse::effectDone() {
    if (gameIsDead) return;
    ++asked;
    if (asked < toAsk) {
        // With a veil, the next DoAsk comes from FSCreen_FadeEvent once the screen is covered, so
        // the child does not see the houses jump back.
        if (FSCreen) FSCreen->FadeInOut(QUICK_VEIL.speed, QUICK_VEIL.hold);
        else DoAsk();
        return;
    }
    canClick = false;
    goodEnd();
}

// Collects the sprites of the look, the number and, where there is one, the circle, so that the
// parts of a house change layer together.
void FindHouse::setCandidateLayer(int index, const char* layer) {
    const size_t i = size_t(index);
    std::vector<engine::SpriteRenderer*> sprites = downHouseHouses[i]->gameObject().getComponentsInChildren<engine::SpriteRenderer>(true);
    for (auto* s : downHouseNumbers[i]->gameObject().getComponentsInChildren<engine::SpriteRenderer>(true)) sprites.push_back(s);
    if (i < downCircleRenderer.size() && downCircleRenderer[i]) sprites.push_back(downCircleRenderer[i].get());
    for (auto* s : sprites) s->sortingLayerName = layer;
}

// VISIBLE means that the veil covers the screen and the houses may be rearranged; INVISIBLE means
// that it has cleared and taps count again.
void FindHouse::FSCreen_FadeEvent(FadeScreen&, FadeState state) {
    if (gameIsDead || !playable) return;
    if (state == FadeState::VISIBLE) DoAsk();
    else if (state == FadeState::INVISIBLE) canClick = true;
}
