/*
 * Runs the game in which a voice names a shape and the child taps the fish that carry it. start
 * checks the scene and waits for the loading screen; DoAsk then draws a shape, says it and starts
 * SpawnFish. Taps arrive in FishClicked, and a right fish swims off and comes back through
 * FishDestroyed, which starts the next question or wins. _spawnedFish and _shapesIndexList must
 * stay in step, index by index. currentGoodShapeCount has two uses in a question: it counts down
 * while fish are spawned and up while right fish leave.
 */
#include "games/FishShapes/FishGeometricShapeGame.h"

#include <algorithm>

#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/Scene.h"
#include "engine/Tween/Tweens.h"
#include "framework/Common/ObjectExtensions.h"
#include "framework/Common/RandomInt.h"
#include "framework/Events/MouseEventSystem.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "framework/Sound/SoundManager.h"

REGISTER_COMPONENT(FishGeometricShapeGame);

using engine::Console;
using OskUtils::Events::MouseEventType;
using OskUtils::Sound::SoundManager;

namespace {
// The number of right fish per question lies between these two, both included.
constexpr int fewestRightFish = 2;
constexpr int mostRightFish = 3;
constexpr float speakingScale = 1.15f;

bool holds(const std::vector<engine::Ref<Fish>>& list, const Fish& fish) {
    return std::any_of(list.begin(), list.end(), [&](const engine::Ref<Fish>& f) { return f.get() == &fish; });
}
}  // namespace

void FishGeometricShapeGame::start() {
    VadIza_MainGameScript::start();
    // The draws below take their ranges from shapeCount_ and kindCount_, which are only set by
    // this check.
    if (!checkScene()) return;
    registerVoices();
    if (relistenButton) {
        // Remembered before the button first swells, as the size to which playAskedVoice returns
        // it.
        listenScale_ = relistenButton->transform().localScale();
        OskUtils::Common::GetOrAddComponent<OskUtils::Events::MouseEventSystem>(*relistenButton)
            .MouseEvent.add(*this, [this](engine::GameObject*, MouseEventType type) {
                if (type == MouseEventType::CLICK) DoRelisten();
            });
    }
    // Three separate draws: shapes for the wrong fish, fish kinds, and shapes to ask for. The last
    // one also tells when the game is won.
    _fishShapeRandom.emplace(0, shapeCount_ - 1, false);
    _fishRandom.emplace(0, kindCount_ - 1, false);
    rndShape.emplace(0, shapeCount_ - 1, false);
    startRoutine(askWhenUncovered());
}

engine::Routine FishGeometricShapeGame::askWhenUncovered() {
    // Under the loading screen the child would hear the first name without seeing a fish.
    auto uncovered = engine::waitWhile([] { return OskUtils::Interface::Navigation::Navigator::getInstance().isLoading(); });
    co_await uncovered;
    DoAsk();
}

// Stops at the first fault, unlike a check that collects them. The template comes first, because
// the clip and sprite lists are measured against its counts.
bool FishGeometricShapeGame::checkScene() {
    const std::string where = "scenes/" + gameObject().scene()->name() + ".json, " + gameObject().path() + ": field '";
    auto fail = [&](const std::string& field, const std::string& why) {
        Console::logError(where + field + "' " + why + "; no fish can be shown", this);
        return false;
    };
    if (!readTemplate()) return false;
    // drawWrongShape draws until the shape differs from the asked one, which could never end with
    // a single shape.
    if (shapeCount_ < 2) return fail("_fishPrefab", "gives fish with " + std::to_string(shapeCount_) + " shapes, at least 2 are needed");
    // Clips and shapes are matched by index alone, so there must be exactly one clip for each
    // shape.
    if (int(_clips.size()) != shapeCount_)
        return fail("_clips", "holds " + std::to_string(_clips.size()) + " voice clips for " + std::to_string(shapeCount_) + " shapes");
    if (std::ranges::any_of(_clips, [](const auto& c) { return !c; })) return fail("_clips", "holds a clip that was not found");
    if (int(_fishColoredSprites.size()) != kindCount_)
        return fail("_fishColoredSprites",
                    "holds " + std::to_string(_fishColoredSprites.size()) + " sprites for " + std::to_string(kindCount_) + " fish kinds");
    if (std::ranges::any_of(_fishColoredSprites, [](const auto& s) { return !s; }))
        return fail("_fishColoredSprites", "holds a sprite that was not found");
    // A question may need three right fish; with fewer on screen it could not be finished.
    if (_fishCount < mostRightFish)
        return fail("_fishCount", "is " + std::to_string(_fishCount) + ", at least " + std::to_string(mostRightFish) + " are needed");
    if (int(_fishSpawnPositions.size()) < _fishCount)
        return fail("_fishSpawnPositions",
                    "holds " + std::to_string(_fishSpawnPositions.size()) + " places for " + std::to_string(_fishCount) + " fish");
    if (std::ranges::any_of(_fishSpawnPositions, [](const auto& p) { return !p; }))
        return fail("_fishSpawnPositions", "holds a place that is not in the scene");
    // Not a reason to stop: the game can be played without the button.
    if (!relistenButton) Console::logError(where + "relistenButton' is not set; the shape cannot be heard again", this);
    return true;
}

// Creates one fish only to read its kinds and shape names, and removes it before any question.
// This also fills kindCount_, shapeCount_ and shapeNames.
bool FishGeometricShapeGame::readTemplate() {
    const std::string where = gameObject().path() + ": field '_fishPrefab'";
    if (!_fishPrefab) {
        Console::logError(where + " is not set; no fish can be shown", this);
        return false;
    }
    const std::string file = "templates/" + _fishPrefab->path() + ".json: ";
    engine::GameObject* probe = _fishPrefab->instantiate(world());
    Fish* fish = probe ? probe->getComponent<Fish>() : nullptr;
    std::string fault;
    if (!fish) fault = "the root has no Fish";
    else if (fish->childCount() < 1) fault = "field 'children' of the Fish lists no fish kinds";
    for (int kind = 0; fault.empty() && kind < fish->childCount(); ++kind) {
        engine::GameObject* kindObject = fish->children[size_t(kind)].get();
        engine::Transform* child = kindObject ? kindObject->transform().find(Fish::fishChildName) : nullptr;
        auto* shapes = child ? child->gameObject().getComponentInChildren<OskUtils::Visual::ObjectSequence>(true) : nullptr;
        if (!child || !child->gameObject().getComponent<engine::SpriteRenderer>() || !shapes) {
            fault = "kind " + std::to_string(kind) + " needs a child 'fish' with a sprite and a shape sequence";
            break;
        }
        std::vector<std::string> names;
        for (auto& shape : shapes->children) names.push_back(shape ? shape->name() : std::string());
        // Kind 0 sets the list, and the other kinds must have the same names in the same order,
        // because one shape index is used for every kind.
        if (kind == 0) shapeNames = names;
        else if (names != shapeNames) fault = "kind " + std::to_string(kind) + " carries other shapes than kind 0";
    }
    // Read while the probe still exists; the fish pointer must not be used after the next step but
    // one.
    kindCount_ = fish ? fish->childCount() : 0;
    shapeCount_ = int(shapeNames.size());
    if (probe) world().destroyImmediate(*probe);
    if (fault.empty()) return true;
    Console::logError(file + fault + " (" + where + "); no fish can be shown", this);
    return false;
}

void FishGeometricShapeGame::registerVoices() {
    voiceClips.clear();
    // Keeps the order of _clips, so that a shape index also finds its voice.
    for (const auto& clip : _clips) voiceClips.push_back(sManager->addSound(clip, SoundManager::VOICE));
}

// Null when no valid shape is current; callers check for it before they use the clip.
std::shared_ptr<OskUtils::Sound::SoundClip> FishGeometricShapeGame::askedVoice() const {
    if (currentShapeIndex < 0 || currentShapeIndex >= int(voiceClips.size())) return nullptr;
    return voiceClips[size_t(currentShapeIndex)];
}

int FishGeometricShapeGame::shapesLeft() const { return rndShape ? rndShape->randomRule->getNumbersLeft() : 0; }

void FishGeometricShapeGame::playAskedVoice() {
    play(askedVoice());
    // The loudspeaker swells while the name is said, so the child links the two.
    if (!relistenButton || !askedVoice()) return;
    engine::Transform& button = relistenButton->transform();
    // Stops an earlier swell and returns to the resting size first, so that repeated listening
    // does not make the button grow more and more.
    engine::Tweens::kill(button);
    button.setLocalScale(listenScale_);
    // Half the clip for growing and half for shrinking: a length of 3 gives 1.5 each way. Very
    // short clips still get 0.1 each way.
    const double half = std::max(0.1, askedVoice()->Length() / 2);
    engine::Tweens::scale(button, listenScale_ * speakingScale, half).setLoops(2, engine::LoopType::Yoyo).setEase(engine::Ease::InOutQuad).setTarget(button);
}

// The shape is drawn first, because the voice, the log and the spawning all read
// currentShapeIndex.
void FishGeometricShapeGame::DoAsk() {
    alreadyClicked.clear();
    currentShapeIndex = rndShape->getRandom();
    playAskedVoice();
    Console::log("shape: " + shapeNames[size_t(currentShapeIndex)]);
    // The upper bound is not included, so this gives 2 or 3. Both values start equal; SpawnFish
    // uses up the count, while the amount stays as the goal for FishDestroyed.
    currentGoodShapeAmmount = currentGoodShapeCount = OskUtils::Common::randomInt(fewestRightFish, mostRightFish + 1);
    canClick = true;
    spawning_ = startRoutine(SpawnFish());
}

engine::Routine FishGeometricShapeGame::SpawnFish() {
    Randomizer places(_fishSpawnPositions, false);
    for (int i = 0; i < _fishCount; ++i) {
        Fish* fish = spawnOne(places);
        if (!fish) co_return;
        int shape = currentShapeIndex;
        // The right fish come first. With a count of 3 and five fish, the first three carry the
        // asked shape and the other two a wrong one, which leaves the count at 0.
        if (currentGoodShapeCount > 0) --currentGoodShapeCount;
        else shape = drawWrongShape();
        _spawnedFish.push_back(fish);
        _shapesIndexList.push_back(shape);
        int kind = fish->CurrentChildIndex();
        engine::RoutineHandle ready = fish->startRoutine(fish->InitFish(shape, kind, _fishColoredSprites[size_t(kind)]));
        // Waits until this fish takes taps, so the fish appear one after another. Three right fish
        // need about 0.45 seconds, less than the 0.7 a coloured fish waits before swimming, so the
        // count is back at 0 before FishDestroyed raises it.
        co_await ready;
    }
}

// Places a fish, picks its kind and connects its two events; null when the template gives no Fish,
// which ends the spawning.
Fish* FishGeometricShapeGame::spawnOne(Randomizer& places) {
    engine::GameObject* go = _fishPrefab->instantiate(world());
    Fish* fish = go ? go->getComponent<Fish>() : nullptr;
    if (!fish) return nullptr;
    go->transform().setPosition(_fishSpawnPositions[size_t(places.getRandom())]->transform().position());
    // There may be more fish than kinds, so the draw is refilled when it runs out.
    if (!_fishRandom->randomRule->hasNumbersLeft()) _fishRandom->randomRule->Reset();
    // The kind is shown now; InitFish shows it again with the rest.
    fish->setCurrentChildIndex(_fishRandom->getRandom());
    fish->OnFishClickDelegate.add(*this, [this](Fish& f, int shape) { FishClicked(f, shape); });
    fish->OnFishDestroy.add(*this, [this](Fish& f) { FishDestroyed(f); });
    return fish;
}

int FishGeometricShapeGame::drawWrongShape() {
    int shape = 0;
    // Repeats while it hits the asked shape; otherwise there would be more right fish than
    // FishDestroyed waits for.
    do shape = _fishShapeRandom->getRandom(true);
    while (shape == currentShapeIndex);
    return shape;
}

bool FishGeometricShapeGame::wasTappedWrongly(const Fish& fish) const { return holds(alreadyClicked, fish); }

// fishIndex is the shape the fish carries, not its place in the list. A right tap only starts the
// colouring; the question moves on when the fish has left.
void FishGeometricShapeGame::FishClicked(Fish& fish, int fishIndex) {
    if (gameIsDead || wasTappedWrongly(fish)) return;
    if (fishIndex == currentShapeIndex) {
        // After a right answer, fish tapped wrongly before count again when tapped.
        alreadyClicked.clear();
        goodAnswer(fish.gameObject());
        fish.startRoutine(fish.SetColored());
        return;
    }
    // A false result closes the listen button.
    if (!badAnswer(fish.gameObject())) canClick = false;
    alreadyClicked.push_back(&fish);
}

// Called from the end of Fish::Move, just before the fish destroys itself.
void FishGeometricShapeGame::FishDestroyed(Fish& fish) {
    for (size_t i = 0; i < _spawnedFish.size(); ++i) {
        if (_spawnedFish[i].get() != &fish) continue;
        _spawnedFish.erase(_spawnedFish.begin() + long(i));
        // Erased at the same index as the fish, or the shapes would belong to the wrong fish.
        _shapesIndexList.erase(_shapesIndexList.begin() + long(i));
        break;
    }
    // With three right fish the count goes 1, 2, 3, and only the third passes this line.
    if (++currentGoodShapeCount < currentGoodShapeAmmount) return;
    canClick = false;
    if (gameIsDead) return;
    // No shape is left to ask for, so the game is won.
    if (shapesLeft() == 0) {
        goodEnd();
        return;
    }
    // The fish that reported is already off the list, so this destroys only the others; that fish
    // is removed by its own routine.
    clearFish();
    DoAsk();
}

void FishGeometricShapeGame::clearFish() {
    // Spawning stops first, or it could add fish of the old question to the emptied lists.
    if (spawning_) stopRoutine(spawning_);
    for (auto& fish : _spawnedFish)
        if (fish) world().destroy(fish->gameObject());
    _spawnedFish.clear();
    _shapesIndexList.clear();
}

// Listening again changes nothing in the question, and a tap while the voice is still speaking is
// ignored so that it does not start over.
void FishGeometricShapeGame::DoRelisten() {
    if (!canClick || gameIsDead) return;
    auto voice = askedVoice();
    if (voice && !sManager->IsPlaying(voice)) playAskedVoice();
}
