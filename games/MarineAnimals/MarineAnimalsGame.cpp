/*
 * Runs a listen-and-tap game in which each question speaks one kind's name and waits until the two
 * or three animals of that kind are tapped. DoAsk draws the kinds, speaks the name and dresses the
 * slots; FishClicked then compares the kind a tapped slot shows with goodFishIndex. The last right
 * tap ends the game or fades the veil, whose VISIBLE event calls DoAsk again. canClick is the
 * shared gate: it closes when a question is finished and opens once the veil is gone.
 */
#include "games/MarineAnimals/MarineAnimalsGame.h"

#include "framework/Sound/AudibleSound.h"

#include <algorithm>
#include <string>

#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"
#include "framework/Common/ObjectExtensions.h"
#include "framework/Common/RandomInt.h"
#include "framework/Events/MouseEventSystem.h"
#include "framework/Events/SequenceMouseEvent.h"
#include "framework/Sound/SoundManager.h"

REGISTER_COMPONENT(MarineAnimalsGame);

using engine::Console;
using OskUtils::Events::MouseEventType;
using OskUtils::Sound::SoundClip;
using OskUtils::Sound::SoundManager;
using OskUtils::Visual::FadeScreen;
using OskUtils::Visual::FadeState;

namespace {

// A uniform draw in [0, 1], both ends included.
double uniformDraw() {
    // The upper bound of randomInt is left out, so steps + 1 lets 1,000,000 be drawn and the
    // result reach exactly 1.
    constexpr int steps = 1'000'000;
    return double(OskUtils::Common::randomInt(0, steps + 1)) / steps;
}

using Sequence = MarineAnimalsGame::Sequence;

// Two overloads let the one template below search lists of Refs and lists of plain pointers alike;
// it compares identity, not the kind shown.
const Sequence* address(const engine::Ref<Sequence>& s) { return s.get(); }
const Sequence* address(const Sequence* s) { return s; }

template <class T>
bool contains(const std::vector<T>& list, const Sequence& s) {
    return std::any_of(list.begin(), list.end(), [&](const T& e) { return address(e) == &s; });
}

bool contains(const std::vector<int>& list, int n) { return std::find(list.begin(), list.end(), n) != list.end(); }

}  // namespace

void MarineAnimalsGame::start() {
    VadIza_MainGameScript::start();
    registerVoices();
    _playable = checkScene();
    if (_playable) {
        makeRandomizers();
        listenToTaps();
    }
    FSCreen = &createFadeScreen();
    FSCreen->FadeEvent.add(*this, [this](FadeScreen& screen, FadeState state) { FSCreen_FadeEvent(screen, state); });
    if (_playable) DoAsk();
}

// An empty clip still takes its place as null, so an index in voiceClips stays equal to the kind;
// checkScene reports the gap afterwards.
void MarineAnimalsGame::registerVoices() {
    voiceClips.clear();
    for (const auto& clip : _clips) voiceClips.push_back(clip ? sManager->addSound(clip, SoundManager::VOICE) : nullptr);
}

bool MarineAnimalsGame::checkScene() const {
    auto fail = [&](const std::string& field, const std::string& why) {
        Console::logError(gameObject().path() + ": game field '" + field + "' " + why + "; no question is asked", this);
        return false;
    };
    if (int(_clips.size()) != KIND_COUNT)
        return fail("_clips", "holds " + std::to_string(_clips.size()) + " voice clips, the " + std::to_string(KIND_COUNT) +
                                  " kinds need one each");
    for (size_t kind = 0; kind < _clips.size(); ++kind)
        if (!_clips[kind]) return fail("_clips", "has no clip for kind " + std::to_string(kind));
    if (!relistenButton) return fail("relistenButton", "is not set");
    if (allFish.empty()) return fail("allFish", "is empty");
    for (const auto& slot : allFish) {
        if (!slot) return fail("allFish", "holds a slot that is not in the scene");
        if (slot->childCount() != KIND_COUNT)
            return fail("allFish", "holds the slot '" + slot->gameObject().path() + "' with " + std::to_string(slot->childCount()) +
                                       " kinds instead of " + std::to_string(KIND_COUNT));
    }
    struct Region {
        const char* field;
        const std::vector<engine::Ref<Sequence>>& slots;
    };
    for (const Region& region : {Region{"topFish", topFish}, Region{"bottomFish", bottomFish}}) {
        if (int(region.slots.size()) < MOST_ASKED_ANIMALS)
            return fail(region.field, "holds " + std::to_string(region.slots.size()) + " slots, a question may need " +
                                          std::to_string(MOST_ASKED_ANIMALS));
        // Only slots in allFish get a tap listener, so an asked animal in any other slot could not
        // be tapped and the question would not end.
        for (const auto& slot : region.slots)
            if (!slot || !contains(allFish, *slot)) return fail(region.field, "holds a slot that is not one of 'allFish'");
    }
    return true;
}

void MarineAnimalsGame::makeRandomizers() {
    rndTopFish.emplace(topFish, true);
    rndBottomFish.emplace(bottomFish, true);
    // Both bounds of a kind bag can be drawn: 0 to 3 for the surface, 4 to 6 for the bottom.
    rndTopFishType.emplace(0, FIRST_BOTTOM_KIND - 1, true);
    rndBottomFishType.emplace(FIRST_BOTTOM_KIND, KIND_COUNT - 1, true);
}

void MarineAnimalsGame::listenToTaps() {
    using OskUtils::Common::GetOrAddComponent;
    GetOrAddComponent<OskUtils::Events::MouseEventSystem>(*relistenButton)
        .MouseEvent.add(*this, [this](engine::GameObject* target, MouseEventType type) { DoRelisten(target, type); });
    for (auto& slot : allFish)
        GetOrAddComponent<OskUtils::Events::SequenceMouseEvent>(slot->gameObject())
            .MouseEvent.add(*this, [this](Sequence* target, MouseEventType type) { FishClicked(target, type); });
}

// The order matters: the other kinds are drawn against the asked one, and they fill just the slots
// that showGoodFish left over.
void MarineAnimalsGame::DoAsk() {
    alreadyClicked.clear();
    goodFishClicked = 0;

    goodFishIndex = drawAskedKind();
    sayAskedName();
    // Only one kind is ruled out so far, so it is passed twice.
    badFishIndex1 = drawOtherKind(goodFishIndex, goodFishIndex);
    Console::log("badFishIndex1: " + std::to_string(badFishIndex1), this);
    badFishIndex2 = drawOtherKind(goodFishIndex, badFishIndex1);
    Console::log("badFishIndex2: " + std::to_string(badFishIndex2), this);

    std::vector<Sequence*> goodOnes;
    showGoodFish(goodOnes);
    showOtherFish(goodOnes);

    resetBags();
    // The next question is laid out under the veil: the child cannot see it yet.
    canClick = !veilCovers();
}

// The region is drawn first, so surface and bottom come up about equally often although one has
// four kinds and the other three.
int MarineAnimalsGame::drawKind() { return uniformDraw() <= 0.5 ? rndTopFishType->getRandom() : rndBottomFishType->getRandom(); }

// Redraws until an unasked kind turns up. With toAsk at 8, the eighth question finds seven kinds
// in the list, clears it and may draw any kind, even the one just asked.
int MarineAnimalsGame::drawAskedKind() {
    if (int(usedGoodFishIndexes.size()) >= KIND_COUNT) {
        // Redrawing could never end: let the kinds come again rather than hang the game.
        Console::logWarning("Every kind was asked in this game; the kinds come again", this);
        usedGoodFishIndexes.clear();
    }
    int kind = drawKind();
    while (contains(usedGoodFishIndexes, kind)) kind = drawKind();
    usedGoodFishIndexes.push_back(kind);
    Console::log("goodFishIndex: " + std::to_string(kind), this);
    return kind;
}

int MarineAnimalsGame::drawOtherKind(int notThis, int norThis) {
    int kind = drawKind();
    while (kind == notThis || kind == norThis) kind = drawKind();
    return kind;
}

void MarineAnimalsGame::showGoodFish(std::vector<Sequence*>& shown) {
    goodFishCount = uniformDraw() <= 0.5 ? 2 : 3;
    Console::log("good fish count: " + std::to_string(goodFishCount), this);
    const bool surface = isSurfaceKind(goodFishIndex);
    Randomizer& slots = surface ? *rndTopFish : *rndBottomFish;
    const auto& region = surface ? topFish : bottomFish;
    // goodFishCount relies on distinct slots: a slot handed out twice could be tapped only once,
    // and the question would not reach its count.
    for (int i = 0; i < goodFishCount; ++i) {
        Sequence& slot = *region[size_t(slots.getRandom())];
        // The slot may still be switched off from a right tap in an earlier question.
        slot.gameObject().setActive(true);
        showKind(slot, goodFishIndex);
        Console::log("goodFish name: " + slot.gameObject().name(), this);
        shown.push_back(&slot);
    }
}

void MarineAnimalsGame::showOtherFish(const std::vector<Sequence*>& goodOnes) {
    // Gives 4 or 5, as randomInt yields 3 or 4. With ten slots and three asked animals, seven are
    // left: four or five show the first other kind, three or two the second.
    const int firstKindSlots = OskUtils::Common::randomInt(3, 5) + 1;
    int placed = 0;
    for (auto& slot : allFish) {
        if (contains(goodOnes, *slot)) continue;
        slot->gameObject().setActive(true);
        showKind(*slot, placed < firstKindSlots ? badFishIndex1 : badFishIndex2);
        ++placed;
    }
}

void MarineAnimalsGame::showKind(Sequence& slot, int kind) {
    slot.setCurrentChildIndex(kind);
    engine::GameObject* animal = slot.CurrentChild();
    if (auto* inner = animal ? animal->getComponent<Sequence>() : nullptr) inner->setCurrentChildIndex(0);
}

// Every question draws from fresh bags. Leftovers from the last one could run out midway, and a
// refill could then repeat a slot.
void MarineAnimalsGame::resetBags() {
    for (auto* bag : {&rndTopFish, &rndBottomFish, &rndTopFishType, &rndBottomFishType}) (*bag)->randomRule->Reset();
}

std::shared_ptr<SoundClip> MarineAnimalsGame::askedVoice() const {
    if (goodFishIndex < 0 || size_t(goodFishIndex) >= voiceClips.size()) return nullptr;
    return voiceClips[size_t(goodFishIndex)];
}

// A new question's name never talks over the last one's.
void MarineAnimalsGame::sayAskedName() {
    if (sManager)
        for (const auto& voice : sManager->getAudibleSoundsByLayer(SoundManager::VOICE)) voice->Stop();
    play(askedVoice());
}

// A slot already tapped wrongly is ignored, so the same mistake is not counted twice within a
// question.
void MarineAnimalsGame::FishClicked(Sequence* target, MouseEventType type) {
    if (type != MouseEventType::CLICK || !target || !canClick || gameIsDead) return;
    if (!target->gameObject().activeInHierarchy() || wasTappedWrongly(*target)) return;
    if (kindOf(*target) == goodFishIndex) goodFish(*target);
    else badFish(*target);
}

// Hiding the slot keeps it from counting again. asked counts finished questions: with toAsk at 3,
// the first two fade the veil and the third ends the game.
void MarineAnimalsGame::goodFish(Sequence& slot) {
    goodAnswer(slot.gameObject());
    slot.gameObject().setActive(false);
    if (++goodFishClicked < goodFishCount) return;
    canClick = false;
    if (++asked < toAsk) FSCreen->FadeInOut(QUICK_VEIL.speed, QUICK_VEIL.hold);
    else goodEnd();
}

void MarineAnimalsGame::badFish(Sequence& slot) {
    if (!badAnswer(slot.gameObject())) canClick = false;
    alreadyClicked.push_back(&slot);
}

bool MarineAnimalsGame::wasTappedWrongly(const Sequence& slot) const { return contains(alreadyClicked, slot); }

// Taps while the name still plays are dropped, so copies of it do not overlap.
void MarineAnimalsGame::DoRelisten(engine::GameObject*, MouseEventType type) {
    if (type != MouseEventType::CLICK || !canClick || gameIsDead) return;
    std::shared_ptr<SoundClip> voice = askedVoice();
    if (!voice || (sManager && sManager->IsPlaying(voice))) return;
    play(voice);
}

// VISIBLE means the veil hides the sea, so the slots can change unseen; INVISIBLE opens the taps
// for the question laid out before.
void MarineAnimalsGame::FSCreen_FadeEvent(FadeScreen&, FadeState state) {
    if (gameIsDead) return;
    if (state == FadeState::VISIBLE) DoAsk();
    else if (state == FadeState::INVISIBLE) canClick = true;
}

bool MarineAnimalsGame::veilCovers() const { return FSCreen && FSCreen->CurrentState() != FadeState::INVISIBLE; }
