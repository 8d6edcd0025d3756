/*
 * Plays rounds of finding the intruders, with a veil hiding the change between them. Start counts
 * the kinds in the template, fills a bag of kinds per group and spawns the first round; taps then
 * keep a list of marked animals, which the check button compares with the number of intruders. A
 * win raises the round index and starts the veil, whose opaque moment replaces the animals and
 * whose clearing helps to reopen the button. `_canClick`, `_roundShown` and `gameIsDead` together
 * decide whether a press counts.
 */
#include "games/PolarIntruder/ThePolarIntruderGame.h"

#include <algorithm>
#include <string>

#include "engine/Core/World.h"
#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"
#include "framework/Common/ArrayUtils.h"
#include "framework/Common/ObjectExtensions.h"
#include "framework/Common/RandomInt.h"
#include "framework/Events/MouseEventSystem.h"

REGISTER_COMPONENT(ThePolarIntruderGame);

using engine::Console;
using OskUtils::Events::MouseEventSystem;
using OskUtils::Events::MouseEventType;
using OskUtils::GameUtil::Randomizer;
using OskUtils::Visual::FadeScreen;
using OskUtils::Visual::FadeState;

namespace {
// A uniform draw in [0, 1] from the framework's seedable generator.
double draw01() { return OskUtils::Common::randomInt(0, 1001) / 1000.0; }
}  // namespace

void ThePolarIntruderGame::start() {
    VadIza_MainGameScript::start();
    Kinds kinds;
    _playable = readTemplate(kinds);
    if (_playable) {
        // Must precede the first spawn, because it corrects the round and animal counts that
        // spawning and winning rely on.
        checkPlaces(kinds);
        // Both bounds are inclusive: a group of 4 kinds gives draws from 0 to 3. `readTemplate`
        // has made sure that there is at least one kind, so the range is not empty.
        _polarAnimalRandomnes.emplace(0, kinds.polar - 1, false);
        _intruderAnimalRandomnes.emplace(0, kinds.intruder - 1, false);
    }
    if (_checkButton)
        OskUtils::Common::GetOrAddComponent<MouseEventSystem>(*_checkButton)
            .MouseEvent.add(*this, [this](engine::GameObject* target, MouseEventType type) { OnCheck(target, type); });
    else
        Console::logError(gameObject().path() + ": field '_checkButton' is not set; rounds cannot be checked", this);
    FadeScreen& fade = createFadeScreen();
    fade.FadeEvent.add(*this, [this](FadeScreen& screen, FadeState state) { OnFadeDone(screen, state); });
    _fsScreen = fade;
    if (_playable) startRoutine(SpawnAnimalsAsync());
}

// Counts the kinds on a throwaway instance, since the groups are children that exist once the
// template is built. A missing stamp template is logged but does not stop the game.
bool ThePolarIntruderGame::readTemplate(Kinds& kinds) {
    const std::string where = gameObject().path() + ": field '_animalPrefab'";
    if (!_animalPrefab) {
        Console::logError(where + " is not set; no animals can be shown", this);
        return false;
    }
    engine::GameObject* probe = _animalPrefab->instantiate(world());
    ClickableAnimal* animal = probe ? probe->getComponent<ClickableAnimal>() : nullptr;
    if (animal) {
        kinds = {animal->kindCount(AnimalType::POLAR), animal->kindCount(AnimalType::INTRUDER)};
        if (!animal->_stampPrefab)
            Console::logError("templates/" + _animalPrefab->path() + ".json: field '_stampPrefab' is not set; marked animals show no stamp",
                              this);
    }
    // Removed before the checks that can return, so no path leaves the probe in the scene. From
    // here on `animal` may be tested for null but not dereferenced; the counts were copied out
    // above.
    if (probe) world().destroyImmediate(*probe);
    if (!animal) {
        Console::logError(where + ": template '" + _animalPrefab->path() + "' has no ClickableAnimal; no animals can be shown", this);
        return false;
    }
    if (kinds.polar < 1 || kinds.intruder < 1) {
        Console::logError("templates/" + _animalPrefab->path() + ".json: the polar group holds " + std::to_string(kinds.polar) +
                              " kinds and the intruder group " + std::to_string(kinds.intruder) + "; both need one at least",
                          this);
        return false;
    }
    return true;
}

// Corrects the two numbers a round cannot do without and reports the rest. The comparisons further
// down use the corrected values, so the order matters.
void ThePolarIntruderGame::checkPlaces(const Kinds& kinds) {
    const std::string here = gameObject().path() + ": ";
    if (_rounds < 1) {
        Console::logError(here + "field '_rounds' is " + std::to_string(_rounds) + "; playing one round", this);
        _rounds = 1;
    }
    if (_spawnAnimalCount < 1) {
        Console::logError(here + "field '_spawnAnimalCount' is " + std::to_string(_spawnAnimalCount) + "; showing two animals", this);
        _spawnAnimalCount = 1;
    }
    if (int(_spawnPositions.size()) < _spawnAnimalCount + 1)
        Console::logError(here + "field '_spawnPositions' holds " + std::to_string(_spawnPositions.size()) + " places, a round of " +
                              std::to_string(_spawnAnimalCount + 1) + " animals needs that many; fewer animals are shown",
                          this);
    for (size_t i = 0; i < _spawnPositions.size(); ++i)
        if (!_spawnPositions[i])
            Console::logError(here + "field '_spawnPositions' place " + std::to_string(i) + " is not set; an animal there stands in the middle",
                              this);
    if (!_owlPosition) Console::logError(here + "field '_owlPosition' is not set; polar kind 0 takes a place of its own", this);
    // The worst case is two new intruders in every round: 3 rounds may use up 6 kinds.
    if (kinds.intruder < 2 * _rounds)
        Console::logWarning(here + "the intruder group holds " + std::to_string(kinds.intruder) + " kinds, " + std::to_string(_rounds) +
                                " rounds may need " + std::to_string(2 * _rounds) + "; used kinds may come again",
                            this);
    // A round has at least one intruder, so 6 animals include at most 5 polar ones.
    if (kinds.polar < animalsPerRound() - 1)
        Console::logWarning(here + "the polar group holds " + std::to_string(kinds.polar) + " kinds, a round may show " +
                                std::to_string(animalsPerRound() - 1) + "; a kind may come twice in a round",
                            this);
}

// With `_spawnAnimalCount` 5, eight places give 6 animals and four places give 4. An empty list
// still gives 1, which `placeOf` puts at the origin.
int ThePolarIntruderGame::animalsPerRound() const {
    return std::max(1, std::min(_spawnAnimalCount + 1, int(_spawnPositions.size())));
}

// Spawns at once, then holds the button back for a second. The bags are filled again afterwards,
// so the next round draws from all polar kinds; intruders are kept from returning by
// `lastIntruders`, not by the bag.
engine::Routine ThePolarIntruderGame::SpawnAnimalsAsync() {
    spawnRound();
    co_await engine::waitForSeconds(1);
    resetBags();
    _roundShown = true;
    acceptCheckWhenReady();
}

void ThePolarIntruderGame::acceptCheckWhenReady() {
    // Both the end of the spawn and the clearing veil accept the button; a won round must
    // not be accepted again by whichever of the two comes last.
    bool veilClear = !_fsScreen || _fsScreen->CurrentState() == FadeState::INVISIBLE;
    // A missing veil counts as clear. The value is computed afresh from all three conditions, so a
    // spawn routine that finishes after the game has ended leaves the button closed.
    _canClick = _roundShown && veilClear && !gameIsDead;
}

void ThePolarIntruderGame::spawnRound() {
    _spawnedAnimals.clear();
    _intruderAnimals.clear();
    // The places are shuffled instead of the animals: the loop below creates the intruders first,
    // yet index 0 can be any spot in the scene.
    OskUtils::Common::ArrayUtils::randomizeList(_spawnPositions);
    // The draw has 1001 steps, of which 0 to 500 give one intruder and 501 to 1000 give two, so
    // the odds are practically even.
    _intruderCount = draw01() <= 0.5 ? 1 : 2;
    const int count = animalsPerRound();
    // With a single place only one animal appears; asking for two marks would make that round
    // impossible to win.
    _intruderCount = std::min(_intruderCount, count);
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = _animalPrefab->instantiate(world());
        ClickableAnimal* animal = go ? go->getComponent<ClickableAnimal>() : nullptr;
        if (!animal) continue;
        refillEmptyBags();
        if (i < _intruderCount) {
            int kind = drawIntruderKind();
            // Noted before the next draw, so two intruders of the same round differ as long as an
            // unused kind remains.
            lastIntruders.push_back(kind);
            animal->Init(int(AnimalType::INTRUDER), kind, placeOf(i));
        } else {
            int kind = _polarAnimalRandomnes->getRandom();
            // Polar kind 0 stands at `_owlPosition` when that is set, and the shuffled place with
            // this index stays empty.
            bool ownPlace = kind == 0 && _owlPosition;
            animal->Init(int(AnimalType::POLAR), kind, ownPlace ? _owlPosition->transform().position() : placeOf(i));
        }
        animal->OnClick.add(*this, [this](ClickableAnimal& target, bool isIntruder) { OnAnimalClick(target, isIntruder); });
        animal->FadeIn();
        _spawnedAnimals.push_back(*animal);
    }
}

void ThePolarIntruderGame::refillEmptyBags() {
    for (auto* bag : {&_polarAnimalRandomnes, &_intruderAnimalRandomnes})
        if (!(*bag)->randomRule->hasNumbersLeft()) (*bag)->randomRule->Reset();
}

void ThePolarIntruderGame::resetBags() {
    _polarAnimalRandomnes->randomRule->Reset();
    _intruderAnimalRandomnes->randomRule->Reset();
}

// Draws until a kind turns up that is not in `lastIntruders`. With kinds 0 to 3 and 1 and 2
// already used, it drops those two and returns 0 or 3.
int ThePolarIntruderGame::drawIntruderKind() {
    Randomizer& bag = *_intruderAnimalRandomnes;
    auto unused = [&](int kind) { return std::ranges::find(lastIntruders, kind) == lastIntruders.end(); };
    bool anyUnused = false;
    // Proves that the loop below can end, by looking for at least one unused kind in the bag's
    // range.
    for (int kind = bag.Min(); kind <= bag.Max(); ++kind) anyUnused = anyUnused || unused(kind);
    if (!anyUnused) {
        // Redrawing could never end: let the kinds come again rather than hang the game.
        Console::logWarning("Every intruder kind was used in this game; the kinds come again", this);
        lastIntruders.clear();
    }
    for (;;) {
        // Rejected draws use up the bag too, so it may run empty here although the caller has just
        // refilled it.
        if (!bag.randomRule->hasNumbersLeft()) bag.randomRule->Reset();
        int kind = bag.getRandom();
        if (unused(kind)) return kind;
    }
}

engine::Vector3 ThePolarIntruderGame::placeOf(int index) const {
    if (index < 0 || size_t(index) >= _spawnPositions.size() || !_spawnPositions[size_t(index)]) return {0, 0, 0};
    return _spawnPositions[size_t(index)]->transform().position();
}

void ThePolarIntruderGame::OnAnimalClick(ClickableAnimal& target, bool) {
    // A tap on a marked animal takes it off the list, so an animal is listed at most once; the
    // check depends on that. Animals are compared by address, not by kind.
    auto marked = std::find_if(_intruderAnimals.begin(), _intruderAnimals.end(),
                               [&](const engine::Ref<ClickableAnimal>& a) { return a.get() == &target; });
    if (marked == _intruderAnimals.end()) _intruderAnimals.push_back(target);
    else _intruderAnimals.erase(marked);
}

void ThePolarIntruderGame::OnCheck(engine::GameObject*, MouseEventType type) {
    // A press with nothing marked is ignored, so it costs no heart.
    if (type != MouseEventType::CLICK || _intruderAnimals.empty() || !_canClick || gameIsDead) return;
    startRoutine(CheckAsync());
}

// As no animal is listed twice, enough marks that are all intruders means exactly the intruders.
// With two intruders, one mark fails on the count, and both plus a polar animal pass the count but
// fail the second test. A reference to a destroyed animal fails as well.
bool ThePolarIntruderGame::markedExactlyTheIntruders() const {
    if (int(_intruderAnimals.size()) < _intruderCount) return false;
    return std::ranges::all_of(_intruderAnimals, [](const engine::Ref<ClickableAnimal>& a) { return a && a->isIntruder(); });
}

engine::Routine ThePolarIntruderGame::CheckAsync() {
    if (!markedExactlyTheIntruders()) {
        // Without a heart display the count stays at 1, so mistakes do not end the game.
        int lifes = lifeHUD ? lifeHUD->decreaseLifes() : 1;
        if (lifes <= 0) {
            _canClick = false;
            Console::log("END GAME BAD!");
            die(0);
            co_return;
        }
        Console::log("Verification fail!");
        play(badFXSoundclip);
        // `_canClick` stays true on this path, so the child can mark the same animals again
        // straight away.
        wipeStamps();
        co_return;
    }
    Console::log("Verification passed succesfully!");
    // Both flags drop before the wait: with `_roundShown` false, `acceptCheckWhenReady` cannot
    // reopen the button for a round already won.
    _roundShown = false;
    _canClick = false;
    play(goodFXSoundclip);
    // Locking the taps also keeps `_intruderAnimals` unchanged while the effects play and the
    // routine waits.
    for (auto& animal : _spawnedAnimals)
        if (animal) animal->setClickable(false);
    for (auto& animal : _intruderAnimals)
        if (animal && animal->_animalSprite) spawnGoodEffect(animal->_animalSprite->transform().position());
    co_await engine::waitForSeconds(1);
    ++_roundIndex;
    // With 3 rounds, the first two wins make the index 1 and 2 and start the veil; the third makes
    // it 3 and ends the game.
    if (_roundIndex < _rounds) {
        if (_fsScreen) _fsScreen->FadeInOut(SLOW_VEIL.speed, SLOW_VEIL.hold);
    } else {
        Console::log("GAME OVER!");
        die(1);
    }
}

// Stamps and list must go together. If a mark stayed listed, the next tap would stamp the animal
// but take it off the list.
void ThePolarIntruderGame::wipeStamps() {
    for (auto& animal : _spawnedAnimals)
        if (animal) animal->RemoveStamp();
    _intruderAnimals.clear();
}

void ThePolarIntruderGame::OnFadeDone(FadeScreen&, FadeState state) {
    if (gameIsDead) return;
    if (state == FadeState::VISIBLE) {
        // The old animals must go before the spawn, which clears `_spawnedAnimals` and with it the
        // references needed to destroy them. The veil is opaque now, so the swap is not seen.
        destroyAnimals();
        startRoutine(SpawnAnimalsAsync());
    } else if (state == FadeState::INVISIBLE) {
        acceptCheckWhenReady();
    }
}

void ThePolarIntruderGame::destroyAnimals() {
    for (auto& animal : _spawnedAnimals)
        if (animal) world().destroy(animal->gameObject());
    _spawnedAnimals.clear();
    _intruderAnimals.clear();
}
