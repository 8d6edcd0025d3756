/*
 * Runs the rounds of a matching game in which incomplete figures get their missing child or sleigh
 * from two rows. Taps fill _bubbleChild, _sleigh and _topChildren, and CheckAsync judges them once
 * two are picked. A finished round passes through roundWon to the fade screen, whose events reach
 * OnFadeDone: it sets up new figures behind the veil and lets taps in when the veil has gone.
 * _canClick is the gate they all share, and closing it keeps picks unchanged during a wait.
 */
#include "games/ChildrenAndSleighs/ChildrenWithSleighsGame.h"

#include <algorithm>
#include <optional>

#include "engine/Core/World.h"
#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"
#include "framework/Common/ObjectExtensions.h"
#include "framework/Common/RandomInt.h"
#include "framework/Events/MouseEventSystem.h"
#include "framework/Events/SequenceMouseEvent.h"
#include "games/ChildrenAndSleighs/ChildVariant.h"
#include "games/ChildrenAndSleighs/PickFade.h"

REGISTER_COMPONENT(ChildrenWithSleighsGame);

using engine::Console;
using OskUtils::Common::GetOrAddComponent;
using OskUtils::Events::MouseEventSystem;
using OskUtils::Events::MouseEventType;
using OskUtils::Events::SequenceMouseEvent;
using OskUtils::GameUtil::Randomizer;
using OskUtils::Visual::FadeScreen;
using OskUtils::Visual::FadeState;

void ChildrenWithSleighsGame::start() {
    VadIza_MainGameScript::start();
    _playable = checkScene();
    hookRows();
    for (auto* overlay : {&_childrenBubbleOveraly, &_sleighsBubbleOverlay})
        if (*overlay) (*overlay)->setActive(false);
    FadeScreen& fade = createFadeScreen();
    fade.FadeEvent.add(*this, [this](FadeScreen& screen, FadeState state) { OnFadeDone(screen, state); });
    _fsScreen = fade;
    // The first round is set up directly; later ones reach SpawnChilds through the veil.
    if (_playable) SpawnChilds();
}

bool ChildrenWithSleighsGame::checkScene() {
    const std::string here = gameObject().path() + ": ";
    // Each round uses up one pattern, so more rounds than patterns would force a repeat. The field
    // itself is corrected, because roundWon compares against it.
    if (_rounds < 1 || _rounds > patternCount) {
        int rounds = std::clamp(_rounds, 1, patternCount);
        Console::logError(here + "field '_rounds' is " + std::to_string(_rounds) + ", a game can play 1 to " +
                              std::to_string(patternCount) + " rounds without repeating the figures; playing " +
                              std::to_string(rounds),
                          this);
        _rounds = rounds;
    }
    if (_clickableChildrens.empty() || _sleighs.empty())
        Console::logError(here + "fields '_clickableChildrens' and '_sleighs' hold " + std::to_string(_clickableChildrens.size()) +
                              " and " + std::to_string(_sleighs.size()) + "; both rows need one at least",
                          this);
    if (!_childrenPrefab) {
        Console::logError(here + "field '_childrenPrefab' is not set; no figures can be shown", this);
        return false;
    }
    const std::string file = "templates/" + _childrenPrefab->path() + ".json";
    _variantCount = readVariantCount();
    int variants = _variantCount;
    if (variants < 1) {
        Console::logError(file + ": the template has no Children with child variants; no figures can be shown", this);
        return false;
    }
    // Figures and row children draw from the same variants: three figure places and four row
    // children would need seven. Too few is only reported, and the game still plays.
    int needed = int(threeFigures.size() + _clickableChildrens.size());
    if (variants < needed)
        Console::logError(file + ": field 'children' holds " + std::to_string(variants) + " variants, a round shows up to " +
                              std::to_string(needed) + "; children may come twice",
                          this);
    return true;
}

// The variants are counted on a trial instance, which is removed again at once; 0 means no
// instance or no Children on it.
int ChildrenWithSleighsGame::readVariantCount() const {
    engine::GameObject* probe = _childrenPrefab->instantiate(world());
    if (!probe) return 0;
    Children* figure = probe->getComponent<Children>();
    int count = figure ? figure->childCount() : 0;
    world().destroyImmediate(*probe);
    return count;
}

void ChildrenWithSleighsGame::hookRows() {
    for (size_t i = 0; i < _clickableChildrens.size(); ++i) {
        // An unset place is reported and skipped, and the rest of the row still works.
        if (!_clickableChildrens[i]) {
            Console::logError(gameObject().path() + ": field '_clickableChildrens' place " + std::to_string(i) + " is not set", this);
            continue;
        }
        GetOrAddComponent<SequenceMouseEvent>(*_clickableChildrens[i])
            .MouseEvent.add(*this, [this](Sequence* child, MouseEventType type) { BubbleChildClick(child, type); });
    }
    for (size_t i = 0; i < _sleighs.size(); ++i) {
        if (!_sleighs[i]) {
            Console::logError(gameObject().path() + ": field '_sleighs' place " + std::to_string(i) + " is not set", this);
            continue;
        }
        GetOrAddComponent<MouseEventSystem>(*_sleighs[i])
            .MouseEvent.add(*this, [this](engine::GameObject* sleigh, MouseEventType type) { SleighClick(sleigh, type); });
    }
}

void ChildrenWithSleighsGame::SpawnChilds() {
    // Selections go first, while the chosen figure still exists and can be deselected.
    ClearSelections();
    destroyFigures();
    for (;;) {
        if (_usedSequences.size() >= size_t(patternCount)) {
            // Cannot happen with `_rounds` checked; a redraw that can never succeed must not hang the game.
            Console::logWarning("Every pattern of figures was played; the patterns come again", this);
            _usedSequences.clear();
        }
        // One generator serves the figures and then the row, so their children differ as long as
        // there are enough variants. Each try starts a fresh one.
        Randomizer variants(0, std::max(0, _variantCount - 1), true);
        std::vector<ChildState> states = drawStates();
        std::string text;
        // Each state becomes one digit, so the states 0, 2 and 1 are remembered as "021".
        for (ChildState s : states) text += char('0' + int(s));
        bool used = std::ranges::find(_usedSequences, text) != _usedSequences.end();
        Console::log("Trying the following sequence: " + text + " Used: " + (used ? "True" : "False"), this);
        // Nothing has been spawned yet, so a used pattern is simply drawn again.
        if (used) continue;
        _usedSequences.push_back(text);
        spawnFigures(states, variants);
        for (auto& child : _clickableChildrens)
            if (child) ChildVariant::show(*child, variants.getRandom(), ChildVariant::happyFace);
        return;
    }
}

std::vector<ChildState> ChildrenWithSleighsGame::drawStates() const {
    // The upper bound is excluded, so a round has two or three figures.
    int count = OskUtils::Common::randomInt(2, 4);
    // The states reach up to count - 1: a pair draws from 0 and 1 only, so a child without a
    // sleigh can appear only among three.
    Randomizer states(0, count - 1, false);
    std::vector<ChildState> out;
    for (int i = 0; i < count; ++i) out.push_back(ChildState(states.getRandom()));
    return out;
}

void ChildrenWithSleighsGame::spawnFigures(const std::vector<ChildState>& states, Randomizer& variants) {
    for (size_t i = 0; i < states.size(); ++i) {
        engine::GameObject* go = _childrenPrefab->instantiate(world());
        Children* figure = go ? go->getComponent<Children>() : nullptr;
        if (!figure) continue;
        // Each count has its own set of places, so the figures are laid out differently in pairs
        // and in threes.
        engine::Vector3 at = states.size() == 2 ? twoFigures[i] : threeFigures[i];
        figure->Init(variants.getRandom(), states[i], at);
        // Figures are made anew for each round, so each gets its listener just once.
        GetOrAddComponent<MouseEventSystem>(*go).MouseEvent.add(
            *this, [this](engine::GameObject* target, MouseEventType type) { StaticChildClick(target, type); });
        _spawnedChildrens.push_back(*figure);
    }
}

void ChildrenWithSleighsGame::destroyFigures() {
    for (auto& figure : _spawnedChildrens)
        if (figure) world().destroy(figure->gameObject());
    // The list is emptied right away, so the old figures no longer count towards the round.
    _spawnedChildrens.clear();
}

// The text follows the present states: "01" becomes "11" once the first figure is completed.
std::string ChildrenWithSleighsGame::pattern() const {
    std::string text;
    for (auto& figure : _spawnedChildrens)
        if (figure) text += char('0' + int(figure->State()));
    return text;
}

// Figures that are gone count as complete, and so does an empty list.
bool ChildrenWithSleighsGame::roundComplete() const {
    return std::ranges::all_of(_spawnedChildrens, [](const engine::Ref<Children>& f) { return !f || f->IsComplete(); });
}

// An overlay that is not set, or is hidden along with a parent, covers nothing.
bool ChildrenWithSleighsGame::covers(const engine::Ref<engine::GameObject>& overlay) {
    return overlay && overlay->activeInHierarchy();
}

void ChildrenWithSleighsGame::BubbleChildClick(Sequence* child, MouseEventType type) {
    if (type != MouseEventType::CLICK || !_canClick || gameIsDead || !child || covers(_childrenBubbleOveraly)) return;
    // With a child already picked, a tap on any child of the row only drops the pick; choosing
    // another takes one more tap.
    if (_bubbleChild) {
        if (_clickedChildrenRenderer) PickFade::unpick(*_clickedChildrenRenderer);
        _bubbleChild = nullptr;
        _clickedChildrenRenderer = nullptr;
        return;
    }
    _bubbleChild = *child;
    _clickedChildrenRenderer = ChildVariant::sprite(*child);
    if (_clickedChildrenRenderer) PickFade::pick(*_clickedChildrenRenderer);
    // The pick is stored before the check starts, because CheckAsync reads the fields. With
    // nothing else picked it ends at once and the pick stays.
    startRoutine(CheckAsync(child->gameObject()));
}

void ChildrenWithSleighsGame::SleighClick(engine::GameObject* sleigh, MouseEventType type) {
    if (type != MouseEventType::CLICK || !_canClick || gameIsDead || !sleigh || covers(_sleighsBubbleOverlay)) return;
    if (_sleigh) {
        if (_sleighRenderer) PickFade::unpick(*_sleighRenderer);
        _sleigh = nullptr;
        _sleighRenderer = nullptr;
        return;
    }
    _sleigh = *sleigh;
    // The sprite is also looked for among the sleigh's child objects.
    _sleighRenderer = sleigh->getComponentInChildren<engine::SpriteRenderer>();
    if (_sleighRenderer) PickFade::pick(*_sleighRenderer);
    startRoutine(CheckAsync(*sleigh));
}

void ChildrenWithSleighsGame::StaticChildClick(engine::GameObject* target, MouseEventType type) {
    if (type != MouseEventType::CLICK || !_canClick || gameIsDead || !target) return;
    Children* figure = target->getComponent<Children>();
    if (!figure || figure->IsComplete()) return;
    // A second tap on an incomplete figure, the same or another, clears the selection and the row
    // overlays instead of moving the choice.
    if (_topChildren) {
        ClearSelections();
        return;
    }
    _topChildren = *figure;
    figure->Select();
    showRowHint(*figure);
    // Without a row pick the check must not run: a figure alone would match neither right pair and
    // be judged a wrong answer.
    if (_bubbleChild || _sleigh) startRoutine(CheckAsync(*target));
}

// The overlay goes over the row that cannot help: a sleigh waiting for its child covers the
// sleighs and leaves the children open. The tap handlers then ignore the covered row.
void ChildrenWithSleighsGame::showRowHint(const Children& figure) {
    bool wantsChild = figure.State() == ChildState::INACTIVED_CHILD_WITH_SLEIGH;
    if (_sleighsBubbleOverlay) _sleighsBubbleOverlay->setActive(wantsChild);
    if (_childrenBubbleOveraly) _childrenBubbleOveraly->setActive(!wantsChild);
}

void ChildrenWithSleighsGame::ClearSelections() {
    // The fades are undone before the references are dropped, since nothing else remembers which
    // sprites were faded. With nothing picked, this only hides the overlays.
    if (_clickedChildrenRenderer) PickFade::unpick(*_clickedChildrenRenderer);
    if (_sleighRenderer) PickFade::unpick(*_sleighRenderer);
    if (_topChildren) _topChildren->Deselect();
    _bubbleChild = nullptr;
    _clickedChildrenRenderer = nullptr;
    _sleigh = nullptr;
    _sleighRenderer = nullptr;
    _topChildren = nullptr;
    for (auto* overlay : {&_childrenBubbleOveraly, &_sleighsBubbleOverlay})
        if (*overlay) (*overlay)->setActive(false);
}

engine::Routine ChildrenWithSleighsGame::CheckAsync(engine::Ref<engine::GameObject> tapped) {
    if (_bubbleChild && _sleigh) {
        // A child and a sleigh without a figure: nothing to complete, nothing lost. Taps
        // wait, so the clearing cannot wipe a pick made in the meantime.
        _canClick = false;
        co_await engine::waitForSeconds(1);
        ClearSelections();
        _canClick = !gameIsDead;
        co_return;
    }
    // A single row pick without a figure is no answer yet, so it waits for the next tap.
    Children* figure = _topChildren.get();
    if (!figure) co_return;
    // An empty sleigh is right with a child and a lone child is right with a sleigh. A child
    // brought to a lone child fails both tests and is wrong.
    const bool right = (figure->State() == ChildState::INACTIVED_CHILD_WITH_SLEIGH && _bubbleChild && !_sleigh) ||
                       (figure->State() == ChildState::ACTIVED_CHILD_WITHOUT_SLEIGH && _sleigh && !_bubbleChild);
    if (right) {
        std::optional<int> variant;
        // The look of the row child is read now, because ClearSelections drops the pick.
        if (_bubbleChild) variant = int(_bubbleChild->CurrentChildIndex());
        figure->Complete(variant);
        // Complete has already deselected the figure, so the second Deselect inside finds no
        // target and does nothing.
        ClearSelections();
        if (roundComplete()) startRoutine(roundWon());
        else goodAnswer(figure->gameObject());
        co_return;
    }
    _canClick = false;
    // `tapped` is the object touched last, from a row or the middle; if it is gone, the figure
    // wiggles instead.
    engine::GameObject& wiggled = tapped ? *tapped : figure->gameObject();
    // When badAnswer gives false the routine stops here, with taps still closed and the picks left
    // as they are.
    if (!badAnswer(wiggled)) co_return;
    Console::log("Verification fail!", this);
    co_await engine::waitForSeconds(1);
    ClearSelections();
    // The game may have ended during the wait, and then taps stay closed.
    _canClick = !gameIsDead;
}

engine::Routine ChildrenWithSleighsGame::roundWon() {
    // Taps stay closed past the end of this routine; between rounds OnFadeDone opens them again.
    _canClick = false;
    ++_roundIndex;
    Console::log("Good! Round completed!", this);
    spawnGoodEffect({0, 0, 0});
    play(goodFXSoundclip);
    co_await engine::waitForSeconds(1.5);
    // The index was raised before this test: with three rounds the third win makes it 3, which is
    // not below 3, and the game is won.
    if (_roundIndex < _rounds) {
        if (_fsScreen) _fsScreen->FadeInOut(SLOW_VEIL.speed, SLOW_VEIL.hold);
        co_return;
    }
    Console::log("GAME OVER!", this);
    die(1);
}

void ChildrenWithSleighsGame::OnFadeDone(FadeScreen&, FadeState state) {
    if (gameIsDead) return;
    // The figures change while the veil hides the screen. Taps wait until it is fully gone, so
    // none can hit a figure that is still covered.
    if (state == FadeState::VISIBLE) SpawnChilds();
    else if (state == FadeState::INVISIBLE) _canClick = true;
}
