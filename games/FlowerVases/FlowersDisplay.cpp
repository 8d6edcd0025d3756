/*
 * Fills the vases one after another with the flowers the child taps. start() checks the scene,
 * sets up the random bags, listens to the circles and lets DoAsk lay out all vases at once, with
 * just the first one showing. From then on taps drive the game: onCircleEvent filters them,
 * FlowerCircleClicked shows the matching hidden flower or counts a mistake, and the third flower
 * leads through vaseFinished to GoodEffectDone, which moves currentVaseIndex on. The flowers' own
 * active flags are the record of what a vase holds, and canClick closes the gate between vases.
 */
#include "games/FlowerVases/FlowersDisplay.h"

#include <algorithm>

#include "engine/Platform/Console.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Scene/ComponentRegistry.h"
#include "framework/Common/ObjectExtensions.h"
#include "framework/Common/RandomInt.h"
#include "framework/Events/ParticleSystemEvent.h"
#include "framework/Events/SequenceMouseEvent.h"
#include "framework/GameUtil/RandomizerRules/DefaultRandomRule.h"

REGISTER_COMPONENT(FlowersDisplay);

using engine::Console;
using OskUtils::Events::MouseEventType;
using OskUtils::GameUtil::Randomizer;
using OskUtils::GameUtil::RandomizerRules::DefaultRandomRule;

namespace {

// Top vases take looks 0 and 1, bottom vases 2 and 3.
constexpr int looksPerVase = 4;
// Past this many redraws the first unused start is taken, so a game always begins.
constexpr int startDraws = 10000;

// A uniform draw in [0, 1] above one half.
bool secondFlowerWanted() { return OskUtils::Common::randomInt(0, 1001) > 500; }

// Both ends can be drawn, so callers pass the last index and not the count.
Randomizer bag(int min, int max) { return Randomizer::CreateRandomizer<DefaultRandomRule>(min, max, true); }

}  // namespace

// A scene that fails the check leaves the randomizers empty and the circles unheard. The
// randomizers must exist before DoAsk, which dereferences them without asking.
void FlowersDisplay::start() {
    VadIza_MainGameScript::start();
    if (!checkScene()) return;
    rndFlowerCircle.emplace(bag(0, flowerKindCount() - 1));
    rndFlowerInVases.emplace(bag(0, rowLength() - 1));
    rndTopVases.emplace(bag(0, 1));
    rndBottomVases.emplace(bag(2, 3));
    listenToCircles();
    currentVaseIndex = 0;
    DoAsk();
}

// Stops at the first problem and relies on the order of its checks: null vases are ruled out
// before their looks are counted, and empty or null circles before isCircleFlower reads the first
// one.
bool FlowersDisplay::checkScene() const {
    auto fail = [&](const std::string& field, const std::string& why) {
        Console::logError(gameObject().path() + ": game field '" + field + "' " + why + "; the vases stay empty", this);
        return false;
    };
    if (vases.empty()) return fail("vases", "holds no vase");
    for (const auto& vase : vases) {
        if (!vase) return fail("vases", "holds a vase that is not in the scene");
        if (vase->childCount() < looksPerVase)
            return fail("vases", "needs " + std::to_string(looksPerVase) + " looks per vase, '" + vase->gameObject().name() +
                                     "' has " + std::to_string(vase->childCount()));
    }
    if (flowerCircles.empty()) return fail("flowerCircles", "holds no circle");
    for (const auto& circle : flowerCircles)
        if (!circle || circle->childCount() == 0) return fail("flowerCircles", "holds a circle that is not in the scene or shows no flower");
    // Each circle draws a different flower, so enough circles offer every flower a vase can miss.
    if (int(flowerCircles.size()) < flowerKindCount())
        return fail("flowerCircles", "needs a circle for each of the " + std::to_string(flowerKindCount()) + " flowers, has " +
                                         std::to_string(flowerCircles.size()));
    // One index picks both a vase and its row, so the two lists must match in length.
    if (flowersInVases.size() != vases.size())
        return fail("flowersInVases", "needs one row per vase (" + std::to_string(vases.size()) + "), has " +
                                          std::to_string(flowersInVases.size()));
    for (const FlowerRow& row : flowersInVases)
        for (const auto& flower : row)
            if (!flower) return fail("flowersInVases", "holds a flower that is not in the scene");
            else if (!isCircleFlower(flower->name()))
                return fail("flowersInVases", "holds the flower '" + flower->name() + "' that no circle can show");
    // A shorter row could never show enough flowers to finish its vase, and with a single flower
    // drawStartingFlowers would look for a different second one without end.
    if (rowLength() < flowersPerVase)
        return fail("flowersInVases", "needs rows of at least " + std::to_string(flowersPerVase) + " flowers, the shortest has " +
                                          std::to_string(rowLength()));
    // Single flowers and unordered pairs: the starts that can differ from vase to vase.
    int n = rowLength();
    // Rows of 3 give 3 single flowers and 3 * 2 / 2 = 3 pairs, so 6 vases pass and a seventh is
    // refused. Beyond that limit prepareVase would run out of unused starts.
    if (int starts = n + n * (n - 1) / 2; int(vases.size()) > starts)
        return fail("vases", "holds " + std::to_string(vases.size()) + " vases, but the rows allow only " +
                                 std::to_string(starts) + " different starts");
    return true;
}

// Asks the first circle alone and takes its children as the list of kinds. The list of circles
// must not be empty.
bool FlowersDisplay::isCircleFlower(const std::string& name) const {
    const Sequence& circle = *flowerCircles.front();
    return std::any_of(circle.children.begin(), circle.children.end(), [&](const auto& kind) { return kind && kind->name() == name; });
}

// The smallest child count, so that an index drawn for one circle exists in the others too:
// circles with 5 and 4 flowers give 4, and the bag draws 0 to 3. The -1 marks that no circle has
// been counted yet.
int FlowersDisplay::flowerKindCount() const {
    int kinds = -1;
    for (const auto& circle : flowerCircles)
        if (circle) kinds = kinds < 0 ? circle->childCount() : std::min(kinds, circle->childCount());
    return std::max(kinds, 0);
}

// The shortest row sets the range, because one bag serves the rows of all vases.
int FlowersDisplay::rowLength() const {
    int length = -1;
    for (const FlowerRow& row : flowersInVases) length = length < 0 ? row.Length() : std::min(length, row.Length());
    return std::max(length, 0);
}

void FlowersDisplay::listenToCircles() {
    for (const auto& circle : flowerCircles)
        OskUtils::Common::GetOrAddComponent<OskUtils::Events::SequenceMouseEvent>(circle->gameObject())
            .MouseEvent.add(*this, [this](Sequence* target, MouseEventType type) { onCircleEvent(target, type); });
}

// The null test must come before wronglyTapped, which takes a reference. A circle already tapped
// wrongly is ignored, so the same mistake is not counted twice for one vase.
void FlowersDisplay::onCircleEvent(Sequence* circle, MouseEventType type) {
    if (type != MouseEventType::CLICK || !circle || !canClick || gameIsDead || wronglyTapped(*circle)) return;
    FlowerCircleClicked(*circle);
}

// The used starts are shared by all vases, so no two begin alike. The later vases are laid out now
// and hidden; GoodEffectDone only has to switch them on.
void FlowersDisplay::DoAsk() {
    showCircleFlowers();
    std::set<std::string> usedKeys;
    for (int i = 0; i < int(vases.size()); ++i) prepareVase(i, usedKeys);
    for (int i = 1; i < int(vases.size()); ++i) vases[i]->gameObject().setActive(false);
    canClick = true;
}

// Drawn once per question: the circles keep their flowers while the vases change.
void FlowersDisplay::showCircleFlowers() {
    for (auto& circle : flowerCircles) circle->setCurrentChildIndex(rndFlowerCircle->getRandom());
}

void FlowersDisplay::prepareVase(int vase, std::set<std::string>& usedKeys) {
    vases[vase]->setCurrentChildIndex(vase % 2 == 0 ? rndTopVases->getRandom() : rndBottomVases->getRandom());
    auto [first, second] = drawStartingFlowers();
    // A start counts as used when an earlier vase has the same flowers, in either order.
    for (int tries = 0; usedKeys.count(startKey(vase, first, second)) && tries < startDraws; ++tries)
        std::tie(first, second) = drawStartingFlowers();
    // Only when chance kept missing: walk the starts in order.
    int n = flowersInVases[vase].Length();
    // Here b = -1 stands for a single flower. A row of 3 is walked as (0,-1), (0,1), (0,2), (1,-1)
    // and so on, and both loops stop at the first unused start.
    for (int a = 0; usedKeys.count(startKey(vase, first, second)) && a < n; ++a)
        for (int b = -1; b < n && usedKeys.count(startKey(vase, first, second)); ++b)
            if (b != a) std::tie(first, second) = std::pair{a, b};
    // A pair is stored both ways round, so a later draw of the same two flowers in reverse is
    // refused as well.
    usedKeys.insert(startKey(vase, first, second));
    usedKeys.insert(startKey(vase, second, first));

    FlowerRow& row = flowersInVases[vase];
    // This also hides flowers the scene left visible; later counts rely on just the starting ones
    // being active.
    for (int i = 0; i < row.Length(); ++i) row[i]->setActive(i == first || i == second);
    placeInBouquet(*row[first], 0);
    if (second >= 0) placeInBouquet(*row[second], 1);
    if (vase < int(finishedMarks.size()) && finishedMarks[vase]) finishedMarks[vase]->setActive(false);
}

void FlowersDisplay::placeInBouquet(engine::GameObject& flower, int n) const {
    // Flowers stand by the order they came in, not by kind, so no flower hides another.
    if (n < 0 || n >= int(bouquetPlaces.size())) return;
    flower.transform().setLocalPosition(bouquetPlaces[size_t(n)]);
}

// Returns one flower or two different ones. The redraw needs a row with at least two flowers,
// which checkScene guarantees.
std::pair<int, int> FlowersDisplay::drawStartingFlowers() {
    int first = rndFlowerInVases->getRandom();
    if (!secondFlowerWanted()) return {first, -1};
    // The bag may refill between the two draws and give the same flower again.
    int second = rndFlowerInVases->getRandom();
    while (second == first) second = rndFlowerInVases->getRandom();
    return {first, second};
}

// Built from names and not indices, because rows may list their flowers in different orders: index
// 0 in one vase and index 2 in another can be the same flower.
std::string FlowersDisplay::startKey(int vase, int first, int second) const {
    auto name = [&](int i) { return i < 0 ? std::string("-1") : flowersInVases[vase][i]->name(); };
    return name(first) + "_" + name(second);
}

std::string FlowersDisplay::flowerOf(const Sequence& circle) {
    engine::GameObject* shown = circle.CurrentChild();
    return shown ? shown->name() : std::string();
}

bool FlowersDisplay::wronglyTapped(const Sequence& circle) const {
    return std::any_of(alreadyClicked.begin(), alreadyClicked.end(), [&](const auto& c) { return c.get() == &circle; });
}

// Null covers two cases the caller treats alike: the vase already shows this flower, or its row
// has none of that name. The index test covers the time after the last vase, when currentVaseIndex
// equals the number of vases.
engine::GameObject* FlowersDisplay::FindCircleFlowerInVase(const Sequence& circle) const {
    if (currentVaseIndex >= int(flowersInVases.size())) return nullptr;
    std::string name = flowerOf(circle);
    for (const auto& flower : flowersInVases[currentVaseIndex])
        if (!flower->activeSelf() && flower->name() == name) return flower.get();
    return nullptr;
}

int FlowersDisplay::CountVisibleFlowersInVase(int vase) const {
    const FlowerRow& row = flowersInVases[vase];
    return int(std::count_if(row.begin(), row.end(), [](const auto& flower) { return flower->activeSelf(); }));
}

void FlowersDisplay::FlowerCircleClicked(Sequence& circle) {
    engine::GameObject* flower = FindCircleFlowerInVase(circle);
    if (!flower) {
        // While badAnswer returns true the game goes on and the circle is remembered; false closes
        // tapping for good.
        if (badAnswer(circle.gameObject())) alreadyClicked.push_back(&circle);
        else canClick = false;
        return;
    }
    // The count must be taken before the flower is shown. With two flowers standing it gives 2,
    // the third place; taken afterwards it would give 3, one past a list of three places.
    placeInBouquet(*flower, CountVisibleFlowersInVase(currentVaseIndex));
    flower->setActive(true);
    goodAnswer(circle.gameObject());
    if (CountVisibleFlowersInVase(currentVaseIndex) >= flowersPerVase) vaseFinished();
}

void FlowersDisplay::vaseFinished() {
    // Closed until GoodEffectDone, so no tap reaches a full vase while the effect plays.
    canClick = false;
    engine::GameObject* effect = goodEffect ? goodEffect->instantiate(world()) : nullptr;
    auto* done = effect ? effect->getComponent<OskUtils::Events::ParticleSystemEvent>() : nullptr;
    if (!done) {
        // No stars to wait for: the vase is still full.
        GoodEffectDone();
        return;
    }
    effect->transform().setPosition(vases[currentVaseIndex]->transform().position());
    // The next vase waits for the particles to end; this callback is what carries the game on.
    done->ParticleSystemDone.add(*this, [this](OskUtils::Events::ParticleSystemEvent&) { GoodEffectDone(); });
}

void FlowersDisplay::GoodEffectDone() {
    // The game may have ended while the effect was playing.
    if (gameIsDead) return;
    ShowVaseFinished(currentVaseIndex);
    // With 3 vases, finishing index 2 makes it 3 and the game is won; canClick then stays false.
    if (++currentVaseIndex >= int(vases.size())) {
        goodEnd();
        return;
    }
    vases[currentVaseIndex]->gameObject().setActive(true);
    // A circle that was wrong for the last vase may be right for this one.
    alreadyClicked.clear();
    canClick = true;
}

void FlowersDisplay::ShowVaseFinished(int vase) {
    if (vase < int(finishedMarks.size()) && finishedMarks[vase]) finishedMarks[vase]->setActive(true);
}
