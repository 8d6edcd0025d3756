/*
 * Plays a pairing game as a chain of taps, flights and veils. A tap goes through onBirdEvent to
 * birdClicked, which either keeps a selection or compares two birds; a match starts a tween whose
 * end calls BirdFlyDone. After the second pair a short wait leads to NextAsk, which ends the game
 * or fades the veil, and the veil's VISIBLE event lays out the next question through DoAsk.
 * canClick stays false from a match until the bird has landed, and after the second pair until the
 * veil has lifted.
 */
#include "games/MatchBirds/MatchBirds.h"

#include <algorithm>
#include <string>

#include "engine/Platform/Console.h"
#include "engine/Render/Renderer.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Tween/Tweens.h"
#include "framework/Common/ObjectExtensions.h"
#include "framework/Common/RandomInt.h"
#include "framework/Events/SequenceMouseEvent.h"
#include "framework/GameUtil/RandomizerRules/DefaultRandomRule.h"

REGISTER_COMPONENT(MatchBirds);

using engine::Console;
using OskUtils::Events::MouseEventType;
using OskUtils::Visual::FadeScreen;
using OskUtils::Visual::FadeState;

namespace {

// A position moved further than this (squared) goes back at the next question.
constexpr float movedDistanceSquared = 1e-10f;

bool contains(const std::vector<engine::Ref<MatchBirds::Bird>>& birds, const MatchBirds::Bird& bird) {
    return std::any_of(birds.begin(), birds.end(), [&](const auto& b) { return b.get() == &bird; });
}

// The draw in [0, 1] that picks a side's slot: above one half shows the second slot.
bool secondSlotShown() { return OskUtils::Common::randomInt(0, 2) == 1; }

}  // namespace

void MatchBirds::start() {
    VadIza_MainGameScript::start();
    if (!checkScene()) return;
    listenTo(leftUpBirds, true);
    listenTo(rightUpBirds, true);
    listenTo(downBirds, false);
    // Taken before the first question, at the same index as downBirds; DoAsk uses it to bring back
    // birds that flew to the branch.
    for (auto& bird : downBirds) originalBirdPositions.push_back(bird->transform().position());
    rndBird.emplace(OskUtils::GameUtil::Randomizer::CreateRandomizer<OskUtils::GameUtil::RandomizerRules::DefaultRandomRule>(
        0, kindCount() - 1, true));
    FSCreen = &createFadeScreen();
    FSCreen->FadeEvent.add(*this, [this](FadeScreen& screen, FadeState state) { FSCreen_FadeEvent(screen, state); });
    DoAsk();
}

bool MatchBirds::checkScene() const {
    auto fail = [&](const std::string& field, const std::string& why) {
        Console::logError(gameObject().path() + ": game field '" + field + "' " + why + "; the birds stay still", this);
        return false;
    };
    struct Group {
        const std::vector<engine::Ref<Bird>>& birds;
        const char* field;
    };
    // Exactly two, because showOneSlot picks between index 0 and 1.
    for (const Group& side : {Group{leftUpBirds, "leftUpBirds"}, Group{rightUpBirds, "rightUpBirds"}})
        if (side.birds.size() != 2) return fail(side.field, "needs two slots, has " + std::to_string(side.birds.size()));
    if (downBirds.size() < 2) return fail("downBirds", "needs at least two birds, has " + std::to_string(downBirds.size()));
    for (const Group& g : {Group{leftUpBirds, "leftUpBirds"}, Group{rightUpBirds, "rightUpBirds"}, Group{downBirds, "downBirds"}})
        for (const auto& bird : g.birds)
            if (!bird) return fail(g.field, "holds a bird that is not in the scene");
    // Two kinds on the branch and a third for the other birds below.
    if (kindCount() < 3) return fail("downBirds", "needs birds of at least three kinds, has " + std::to_string(kindCount()));
    return true;
}

// Takes the smallest child count of all birds, so a drawn kind exists in each of them: counts of
// 5, 5 and 4 allow kinds 0 to 3. No birds at all gives 0.
int MatchBirds::kindCount() const {
    int kinds = -1;
    for (const auto* group : {&leftUpBirds, &rightUpBirds, &downBirds})
        for (const auto& bird : *group)
            if (bird) kinds = kinds < 0 ? bird->childCount() : std::min(kinds, bird->childCount());
    return std::max(kinds, 0);
}

void MatchBirds::listenTo(const std::vector<engine::Ref<Bird>>& birds, bool up) {
    for (const auto& bird : birds)
        OskUtils::Common::GetOrAddComponent<OskUtils::Events::SequenceMouseEvent>(bird->gameObject())
            .MouseEvent.add(*this, [this, up](Bird* target, MouseEventType type) { onBirdEvent(target, type, up); });
}

void MatchBirds::DoAsk() {
    cantClick.clear();
    upBirdClicked = {};
    downBirdClicked = {};
    pairsFound = 0;
    for (size_t i = 0; i < downBirds.size(); ++i) {
        engine::Transform& t = downBirds[i]->transform();
        engine::Vector3 d = t.position() - originalBirdPositions[i];
        // The squared limit of 1e-10 stands for a distance of 0.00001.
        if (d.x * d.x + d.y * d.y + d.z * d.z > movedDistanceSquared) t.setPosition(originalBirdPositions[i]);
    }
    // Both slots go on first, since the one hidden last time may be the one shown now.
    for (const auto* side : {&leftUpBirds, &rightUpBirds})
        for (const auto& slot : *side) slot->gameObject().setActive(true);

    showOneSlot(leftUpBirds, shownLeftBird, hiddenLeftBird);
    int left = rndBird->getRandom();
    shownLeftBird->setCurrentChildIndex(left);

    showOneSlot(rightUpBirds, shownRightBird, hiddenRightBird);
    int right = drawKindOtherThan({left});
    shownRightBird->setCurrentChildIndex(right);

    int n = int(downBirds.size());
    // Picks two different places below. With n = 5 and a = 2, b is drawn from 0 to 3; 0 and 1
    // stay, while 2 and 3 move up to 3 and 4, past a.
    int a = OskUtils::Common::randomInt(0, n);
    int b = OskUtils::Common::randomInt(0, n - 1);
    if (b >= a) ++b;
    // The other birds avoid both kinds, so each top bird has exactly one partner below.
    for (int i = 0; i < n; ++i) {
        int kind = i == a ? left : i == b ? right : drawKindOtherThan({left, right});
        downBirds[i]->setCurrentChildIndex(kind);
    }
    for (const auto* group : {&leftUpBirds, &rightUpBirds, &downBirds})
        for (const auto& bird : *group) {
            hideAllMarkers(*bird);
            setSortingOrder(*bird, 0);
        }
    // Under the veil the child cannot see the birds: taps wait until it has lifted.
    canClick = !veilCovers();
}

void MatchBirds::showOneSlot(const std::vector<engine::Ref<Bird>>& slots, engine::Ref<Bird>& shown, engine::Ref<Bird>& hidden) {
    bool second = secondSlotShown();
    shown = slots[second ? 1 : 0];
    hidden = slots[second ? 0 : 1];
    // Though switched off, the slot keeps its position, and that is where the partner lands.
    hidden->gameObject().setActive(false);
}

// Tries random draws first, then the lowest free kind, so the call ends even if the draws keep
// hitting taken ones. With 0 and 1 taken, the scan returns 2. The three kinds checkScene asks for
// leave one free when two are taken.
int MatchBirds::drawKindOtherThan(std::initializer_list<int> taken) {
    auto isTaken = [&](int kind) { return std::find(taken.begin(), taken.end(), kind) != taken.end(); };
    // The bag resets itself, so a free kind comes round within a few draws.
    constexpr int tries = 64;
    for (int i = 0; i < tries; ++i)
        if (int kind = rndBird->getRandom(); !isTaken(kind)) return kind;
    for (int kind = 0; kind < kindCount(); ++kind)
        if (!isTaken(kind)) return kind;
    return 0;
}

bool MatchBirds::isPaired(const Bird& bird) const { return contains(cantClick, bird); }

void MatchBirds::onBirdEvent(Bird* bird, MouseEventType type, bool up) {
    if (type != MouseEventType::CLICK || !bird || !canClick || gameIsDead || isPaired(*bird)) return;
    if (up) UpBirdClicked(*bird);
    else DownBirdClicked(*bird);
}

void MatchBirds::UpBirdClicked(Bird& bird) { birdClicked(bird, upBirdClicked, downBirdClicked); }
void MatchBirds::DownBirdClicked(Bird& bird) { birdClicked(bird, downBirdClicked, upBirdClicked); }

// Serves both groups, as the callers swap own and other. Between taps at most one group holds a
// selection: if the other group has none, a tap selects, moves or clears its own; if it has one,
// the two birds are compared.
void MatchBirds::birdClicked(Bird& bird, engine::Ref<Bird>& own, engine::Ref<Bird>& other) {
    if (!other) {
        if (own.get() == &bird) {
            setMarker(bird, false);
            own = {};
            return;
        }
        if (own) setMarker(*own, false);
        own = &bird;
        setMarker(bird, true);
        return;
    }
    if (kindOf(bird) == kindOf(*other)) {
        own = &bird;
        pairFound(bird);
    } else {
        wrongPair(other);
    }
}

// Taps stay closed until BirdFlyDone, which still needs both selections; another tap could replace
// them in flight.
void MatchBirds::pairFound(Bird& tapped) {
    canClick = false;
    goodAnswer(tapped.gameObject());
    Bird& up = *upBirdClicked;
    Bird& down = *downBirdClicked;
    setMarker(up, false);
    setMarker(down, false);
    cantClick.push_back(&up);
    cantClick.push_back(&down);
    // The other birds have order 0, so the flying one is drawn above them.
    setSortingOrder(down, 1);
    Bird* slot = freeSlotBeside(up);
    engine::Tweens::move(down.transform(), slot->transform().position(), birdMoveTime)
        .setEase(engine::Ease::InOutQuad)
        .onComplete([this] { BirdFlyDone(); });
}

// selectedBefore refers to the group's own field, so emptying it clears the selection, and the
// marker has to go off before that. The tapped bird was not selected at all.
void MatchBirds::wrongPair(engine::Ref<Bird>& selectedBefore) {
    if (!badAnswer()) canClick = false;
    if (selectedBefore) setMarker(*selectedBefore, false);
    selectedBefore = {};
}

MatchBirds::Bird* MatchBirds::freeSlotBeside(const Bird& upBird) const {
    return contains(leftUpBirds, upBird) ? hiddenLeftBird.get() : hiddenRightBird.get();
}

// The first pair opens the taps again; after the second they stay closed through the wait and the
// veil, so a finished question takes no more taps.
void MatchBirds::BirdFlyDone() {
    if (upBirdClicked) setSortingOrder(*upBirdClicked, 0);
    if (downBirdClicked) setSortingOrder(*downBirdClicked, 0);
    upBirdClicked = {};
    downBirdClicked = {};
    if (++pairsFound >= pairsPerQuestion) startRoutine(nextAskLater());
    else canClick = true;
}

engine::Routine MatchBirds::nextAskLater() {
    co_await engine::waitForSeconds(nextAskDelay);
    NextAsk();
}

// asked counts finished questions: with toAsk at 3, the first two fade the veil and the third ends
// the game.
void MatchBirds::NextAsk() {
    if (++asked < toAsk) FSCreen->FadeInOut(QUICK_VEIL.speed, QUICK_VEIL.hold);
    else goodEnd();
}

void MatchBirds::FSCreen_FadeEvent(FadeScreen&, FadeState state) {
    if (state == FadeState::VISIBLE) DoAsk();
    else if (state == FadeState::INVISIBLE) canClick = true;
}

bool MatchBirds::veilCovers() const { return FSCreen && FSCreen->CurrentState() != FadeState::INVISIBLE; }

bool MatchBirds::markerShown(const Bird& bird) {
    engine::GameObject* shown = bird.CurrentChild();
    return shown && shown->transform().childCount() > 0 && shown->transform().getChild(0)->gameObject().activeSelf();
}

// Reaches only the marker of the kind now shown, so it must run before the bird changes kind.
void MatchBirds::setMarker(Bird& bird, bool shown) {
    engine::GameObject* kind = bird.CurrentChild();
    if (kind && kind->transform().childCount() > 0) kind->transform().getChild(0)->gameObject().setActive(shown);
}

void MatchBirds::hideAllMarkers(Bird& bird) {
    for (auto& kind : bird.children)
        if (kind && kind->transform().childCount() > 0) kind->transform().getChild(0)->gameObject().setActive(false);
}

// Sets the hidden kinds too, so an order of 1 does not linger on a kind that is shown again later.
void MatchBirds::setSortingOrder(Bird& bird, int order) {
    for (auto& kind : bird.children)
        if (kind)
            if (auto* renderer = kind->getComponent<engine::Renderer>()) renderer->sortingOrder = order;
}
