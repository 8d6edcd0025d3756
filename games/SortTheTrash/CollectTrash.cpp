/*
 * Lays trash out on the places, then marks one piece at a time with a circle until each has been
 * sorted into its bin. A right bin sends the piece flying there, and its arrival marks the next
 * piece or ends the game; a wrong bin is remembered and stays dead until the next piece.
 * `rndTrash` serves both the layout and the order of marking, while `canClick` shuts out taps
 * during a flight. The scene is checked first, and the later steps use its places, circles and
 * bins without testing them again.
 */
#include "games/SortTheTrash/CollectTrash.h"

#include <algorithm>

#include "engine/Platform/Console.h"
#include "engine/Render/Renderer.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Tween/Tweens.h"
#include "framework/Common/ObjectExtensions.h"
#include "framework/Events/MouseEventSystem.h"

REGISTER_COMPONENT(CollectTrash);

using engine::Console;
using OskUtils::Events::MouseEventType;
using OskUtils::GameUtil::Randomizer;

namespace {
// Places that take paper, then plastic; the rest take glass.
constexpr int paperPlaces = 2;
// These count draws in a layout, not positions: with six places, the first two drawn get paper,
// the next two plastic and the last two glass.
constexpr int plasticPlaces = 2;
}  // namespace

void CollectTrash::start() {
    VadIza_MainGameScript::start();
    // Leaving here means no handlers and no bags, so a broken scene cannot reach code that uses
    // them.
    if (!checkScene()) return;
    for (auto& can : trashCans)
        OskUtils::Common::GetOrAddComponent<OskUtils::Events::MouseEventSystem>(*can).MouseEvent.add(
            *this, [this](engine::GameObject* target, MouseEventType type) {
                // A bin already tried for this piece is filtered out here, so the same mistake is
                // not counted twice.
                if (type == MouseEventType::CLICK && target && canClick && !gameIsDead && !wronglyClicked(*target))
                    TrashCanClicked(*target);
            });
    rndTrash.emplace(trashSequences, true);
    // The three ranges are inclusive and meet without overlap: paper ends one below
    // `firstPlastic`, plastic one below `firstGlass`, and glass takes the rest of the items.
    rndPaperTrash.emplace(0, firstPlastic - 1, true);
    rndPlasticTrash.emplace(firstPlastic, firstGlass - 1, true);
    rndGlassTrash.emplace(firstGlass, itemCount - 1, true);
    DoAsk();
}

// Stops at the first problem. Sizes and missing references are tested before the code that indexes
// or dereferences them, so keep that order when adding a check.
bool CollectTrash::checkScene() const {
    const std::string here = gameObject().path() + ": field ";
    auto fail = [&](const std::string& what) {
        Console::logError(here + what + "; the trash stays on the ground", this);
        return false;
    };
    if (trashSequences.empty()) return fail("'trashSequences' holds no places");
    if (trashCircles.size() != trashSequences.size())
        return fail("'trashCircles' holds " + std::to_string(trashCircles.size()) + " circles for " +
                    std::to_string(trashSequences.size()) + " places");
    if (trashCans.empty()) return fail("'trashCans' holds no bins");
    for (size_t i = 0; i < trashCans.size(); ++i)
        if (!trashCans[i]) return fail("'trashCans' bin " + std::to_string(i) + " is not in the scene");
    for (size_t i = 0; i < trashCircles.size(); ++i)
        if (!trashCircles[i]) return fail("'trashCircles' circle " + std::to_string(i) + " is not in the scene");
    for (size_t i = 0; i < trashSequences.size(); ++i) {
        const std::string place = "'trashSequences' place " + std::to_string(i);
        const TrashPlace* seq = trashSequences[i].get();
        if (!seq) return fail(place + " is not in the scene");
        if (seq->childCount() != itemCount)
            return fail(place + " holds " + std::to_string(seq->childCount()) + " items, not " + std::to_string(itemCount));
        for (int k = 0; k < itemCount; ++k) {
            const engine::GameObject* item = seq->children[size_t(k)].get();
            if (!item) return fail(place + " item " + std::to_string(k) + " is not in the scene");
            // Exactly one bin takes each item, or the piece could never be sorted.
            auto bins = std::count_if(trashCans.begin(), trashCans.end(), [&](const auto& can) { return belongsIn(*item, *can); });
            if (bins != 1)
                return fail(place + " item " + std::to_string(k) + " '" + item->name() + "' fits " + std::to_string(bins) +
                            " bins, not one");
        }
    }
    return true;
}

// The bin's name must occur in the item's name, with the same letter case: an item 'GlassJar' fits
// a bin 'Glass' but not 'glass'. An empty bin name is refused because it would be found in every
// item name.
bool CollectTrash::belongsIn(const engine::GameObject& item, const engine::GameObject& can) {
    return !can.name().empty() && item.name().find(can.name()) != std::string::npos;
}

bool CollectTrash::wronglyClicked(const engine::GameObject& can) const {
    return std::any_of(alreadyClicked.begin(), alreadyClicked.end(), [&](const auto& c) { return c.get() == &can; });
}

void CollectTrash::DoAsk() {
    alreadyClicked.clear();
    // A layout fills every place once, also when marking has already begun a pass.
    rndTrash->randomRule->Reset();
    const int places = int(trashSequences.size());
    for (int i = 0; i < places; ++i) {
        // The place is random while the material follows the loop counter, so the number of pieces
        // per material is fixed but their spots change.
        int place = rndTrash->getRandom();
        Randomizer& bag = i < paperPlaces ? *rndPaperTrash : i < paperPlaces + plasticPlaces ? *rndPlasticTrash : *rndGlassTrash;
        TrashPlace& seq = *trashSequences[size_t(place)];
        seq.setCurrentChildIndex(bag.getRandom());
        seq.gameObject().setActive(true);
        // Takes back the raised order that `goodClick` gives to a flying piece.
        setSortingOrder(seq, 0);
        trashCircles[size_t(place)]->setActive(false);
    }
    markNextTrash();
}

void CollectTrash::markNextTrash() {
    currentTrashIndex = rndTrash->getRandom();
    trashCircles[size_t(currentTrashIndex)]->setActive(true);
    canClick = true;
}

void CollectTrash::TrashCanClicked(engine::GameObject& can) {
    const engine::GameObject* item = itemOf(*trashSequences[size_t(currentTrashIndex)]);
    if (item && belongsIn(*item, can)) goodClick(can);
    else badClick(can);
}

void CollectTrash::goodClick(engine::GameObject& can) {
    // Closed before anything else, so a second tap cannot score the same piece again while it
    // flies. `markNextTrash` opens the bins once a new piece is marked.
    canClick = false;
    goodAnswer(can);
    // The callback gets its own copy of the index, so it does not depend on what
    // `currentTrashIndex` holds when the flight ends.
    const int place = currentTrashIndex;
    trashCircles[size_t(place)]->setActive(false);
    TrashPlace& seq = *trashSequences[size_t(place)];
    // Draws the flying piece above those still lying at order 0.
    setSortingOrder(seq, 1);
    engine::Tweens::move(seq.transform(), can.transform().position(), trashMoveSpeed)
        .setEase(engine::Ease::Linear)
        .onComplete([this, place] { trashArrived(place); });
}

void CollectTrash::badClick(engine::GameObject& can) {
    // While `badAnswer` returns true, the same piece stays marked and the child may try another
    // bin; false closes the bins.
    if (!badAnswer(can)) canClick = false;
    alreadyClicked.push_back(&can);
}

void CollectTrash::trashArrived(int place) {
    // The game may have ended during the flight; then no new piece is marked and no win is
    // declared.
    if (gameIsDead) return;
    trashSequences[size_t(place)]->gameObject().setActive(false);
    if (rndTrash->randomRule->hasNumbersLeft()) {
        // A bin that was wrong for the last piece can be right for the next one, so all of them
        // count again.
        alreadyClicked.clear();
        markNextTrash();
    } else {
        goodEnd();
    }
}

// Sets the order on all items of the place, hidden ones included, so it holds for whichever one is
// shown. Items without a renderer are skipped.
void CollectTrash::setSortingOrder(TrashPlace& place, int order) {
    for (auto& item : place.children)
        if (item)
            if (auto* renderer = item->getComponent<engine::Renderer>()) renderer->sortingOrder = order;
}
