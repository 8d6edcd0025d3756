/*
 * Deals rounds in which taps on signs decide when a turtle may hop along its path. start checks
 * the scene, subscribes to the sign and fade events, and calls DoAsk for the first round.
 * SignClicked hands each accepted tap to goodSign or wrongSign; the last right tap closes the
 * input and starts the crossing routine, which leads to crossingDone. That either ends the game or
 * starts a fade, whose VISIBLE event deals the next round and whose INVISIBLE event opens the
 * input again.
 */
#include "games/TurtleStoneJump/TurtleStoneJump.h"

#include <algorithm>
#include <string>

#include "engine/Core/World.h"
#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Tween/Tweens.h"
#include "framework/Common/ObjectExtensions.h"
#include "framework/Common/RandomInt.h"
#include "framework/Events/ParticleSystemEvent.h"
#include "framework/Events/SequenceMouseEvent.h"
#include "framework/GameUtil/RandomizerRules/DefaultRandomRule.h"

REGISTER_COMPONENT(TurtleStoneJump);

using engine::Console;
using OskUtils::Events::MouseEventType;
using OskUtils::Visual::FadeScreen;
using OskUtils::Visual::FadeState;

namespace {

// A uniform draw in [0, 1], both ends included.
double uniformDraw() {
    // The upper bound is passed as steps + 1 so that the quotient can reach 1: a draw of 1,000,000
    // gives 1.0, one of 250,000 gives 0.25.
    constexpr int steps = 1'000'000;
    return double(OskUtils::Common::randomInt(0, steps + 1)) / steps;
}

// Compares addresses, so two signs showing the same look stay distinct.
bool contains(const std::vector<engine::Ref<TurtleStoneJump::Sequence>>& list, const TurtleStoneJump::Sequence& s) {
    return std::any_of(list.begin(), list.end(), [&](const auto& e) { return e.get() == &s; });
}

}  // namespace

void TurtleStoneJump::start() {
    VadIza_MainGameScript::start();
    // Returning here leaves canClick false and nothing subscribed. Past this line stones[0] and
    // signs[0] exist.
    if (!checkScene()) return;
    for (auto& sign : signs)
        OskUtils::Common::GetOrAddComponent<OskUtils::Events::SequenceMouseEvent>(sign->gameObject())
            .MouseEvent.add(*this, [this](Sequence* target, MouseEventType type) {
                if (target) SignClicked(*target, type);
            });
    using OskUtils::GameUtil::Randomizer;
    using OskUtils::GameUtil::RandomizerRules::DefaultRandomRule;
    rndStone.emplace(Randomizer::CreateRandomizer<DefaultRandomRule>(0, stones[0]->childCount() - 1, true));
    // The range starts at 1 because look 0 is the right one; a wrong sign must not draw it.
    rndSign.emplace(Randomizer::CreateRandomizer<DefaultRandomRule>(1, signs[0]->childCount() - 1, true));
    turtleStart = turtle->transform().position();
    // The fade screen has to exist before DoAsk runs, since DoAsk asks veilCovers whether to open
    // the input.
    FSCreen = &createFadeScreen();
    FSCreen->FadeEvent.add(*this, [this](FadeScreen& screen, FadeState state) { FSCreen_FadeEvent(screen, state); });
    DoAsk();
}

bool TurtleStoneJump::checkScene() const {
    // Logs and returns false, so each check below can report and leave in one statement. The first
    // problem found ends the check.
    auto fail = [&](const std::string& field, const std::string& why) {
        Console::logError(gameObject().path() + ": game field '" + field + "' " + why + "; the turtle stays on its bank", this);
        return false;
    };
    if (!turtle) return fail("turtle", "is not set");
    if (turtle->childCount() < 3) return fail("turtle", "needs three faces (normal, happy, sad), has " + std::to_string(turtle->childCount()));
    if (!endPoint) return fail("endPoint", "is not set");
    if (signs.size() < 2) return fail("signs", "needs at least two signs, has " + std::to_string(signs.size()));
    for (const auto& sign : signs) {
        if (!sign) return fail("signs", "holds a sign that is not in the scene");
        // The right sign and at least one wrong one.
        if (sign->childCount() < 2) return fail("signs", "holds a sign with fewer than two looks");
    }
    if (stones.empty()) return fail("stones", "is empty");
    for (const auto& stone : stones) {
        if (!stone) return fail("stones", "holds a stone that is not in the scene");
        if (stone->childCount() < 1) return fail("stones", "holds a stone without looks");
    }
    return true;
}

// Resets the round before showSign refills goodSigns, so no sign of the previous round stays in
// the path or the count.
void TurtleStoneJump::DoAsk() {
    turtle->setCurrentChildIndex(normalFace);
    turtle->transform().setPosition(turtleStart);
    goodSigns.clear();
    alreadyClicked.clear();
    goodSignsClicked = 0;

    for (auto& stone : stones) stone->setCurrentChildIndex(rndStone->getRandom());

    const size_t last = signs.size() - 1;
    for (size_t i = 0; i <= last; ++i) {
        // The first and last signs are right in every round; those between are right by chance.
        // With six signs and a chance of 0.4 that makes 2 + 4 * 0.4 = 3.6 right signs on average.
        bool right = i == 0 || i == last || uniformDraw() <= chanceForGoodSign;
        showSign(*signs[i], right);
    }
    // Under the veil the child cannot see the stones: taps wait until it has lifted.
    canClick = !veilCovers();
}

void TurtleStoneJump::showSign(Sequence& sign, bool right) {
    // goodSign hides a sign once it is tapped, so it has to be shown again for the new round.
    sign.gameObject().setActive(true);
    // A sign that is too short for the bag of wrong looks keeps its last one.
    sign.setCurrentChildIndex(right ? rightSign : std::min(rndSign->getRandom(), sign.childCount() - 1));
    // Signs are added in crossing order, and crossing() follows this list, whatever the order of
    // the taps.
    if (right) goodSigns.push_back(&sign);
}

bool TurtleStoneJump::wasTappedWrongly(const Sequence& sign) const { return contains(alreadyClicked, sign); }

void TurtleStoneJump::SignClicked(Sequence& sign, MouseEventType type) {
    if (type != MouseEventType::CLICK || !canClick || gameIsDead) return;
    // A right sign is hidden after its tap and a wrong one is remembered, so a repeated tap on
    // either does not count again.
    if (!sign.gameObject().activeInHierarchy() || wasTappedWrongly(sign)) return;
    if (contains(goodSigns, sign)) goodSign(sign);
    else wrongSign(sign);
}

void TurtleStoneJump::wrongSign(Sequence& sign) {
    // A false result from badAnswer closes the input.
    if (!badAnswer(sign.gameObject())) canClick = false;
    turtle->setCurrentChildIndex(sadFace);
    alreadyClicked.push_back(&sign);
}

void TurtleStoneJump::goodSign(Sequence& sign) {
    goodAnswer(sign.gameObject());
    turtle->setCurrentChildIndex(normalFace);
    sign.gameObject().setActive(false);
    // After a right answer, the signs tapped wrongly before it can be tapped and counted again.
    alreadyClicked.clear();
    // With three right signs the first two taps return here and the third starts the crossing.
    if (++goodSignsClicked < int(goodSigns.size())) return;
    canClick = false;
    startRoutine(crossing());
}

void TurtleStoneJump::jumpTo(engine::Vector3 to) {
    engine::Tweens::jump(turtle->transform(), to, jumpPower, 1, turtleJumpSpeed).setEase(engine::Ease::Linear);
}

engine::Routine TurtleStoneJump::crossing() {
    // turtleJumpSpeed is the length of a hop in seconds. The extra 0.1 lets a hop finish before
    // the next begins: 0.3 gives 0.4 per hop, so three signs and the end point take 1.6 seconds.
    const double pause = double(turtleJumpSpeed) + 0.1;
    // The stones' positions are read now: a sign found first is still jumped to in its turn.
    std::vector<engine::Vector3> path;
    for (auto& sign : goodSigns)
        if (sign) path.push_back(sign->transform().position());
    path.push_back(endPoint->transform().position());
    for (engine::Vector3 to : path) {
        jumpTo(to);
        co_await engine::waitForSeconds(pause);
    }
    // The game may have ended during the waits; then the crossing is neither celebrated nor
    // counted.
    if (gameIsDead) co_return;
    turtle->setCurrentChildIndex(happyFace);
    play(goodFXSoundclip);
    engine::GameObject* effect = goodEffect ? goodEffect->instantiate(world()) : nullptr;
    // Null both when there is no effect and when the effect has no event to report its end.
    auto* done = effect ? effect->getComponent<OskUtils::Events::ParticleSystemEvent>() : nullptr;
    if (!done) {
        // No stars to wait for: the crossing is done all the same.
        if (effect) world().destroy(*effect);
        crossingDone();
        co_return;
    }
    effect->transform().setPosition(turtle->transform().position());
    done->ParticleSystemDone.add(*this, [this](OskUtils::Events::ParticleSystemEvent&) { crossingDone(); });
}

void TurtleStoneJump::crossingDone() {
    if (gameIsDead) return;
    // With toAsk at 3, the first two crossings (1 < 3, 2 < 3) start a fade and the third falls
    // through to the end of the game.
    if (++asked < toAsk) {
        FSCreen->FadeInOut(QUICK_VEIL.speed, QUICK_VEIL.hold);
        return;
    }
    canClick = false;
    goodEnd();
}

// The new round is dealt while the veil hides the change. DoAsk leaves canClick false then, and
// the INVISIBLE state sets it.
void TurtleStoneJump::FSCreen_FadeEvent(FadeScreen&, FadeState state) {
    if (state == FadeState::VISIBLE) DoAsk();
    else if (state == FadeState::INVISIBLE) canClick = true;
}

bool TurtleStoneJump::veilCovers() const { return FSCreen && FSCreen->CurrentState() != FadeState::INVISIBLE; }
