/*
 * Runs a race of two bugs along a path of leaves, as a chain of coroutines. AnimateCube rolls the
 * die; the child's roll then waits for LeafClicked to get the right leaf, while the computer's
 * goes straight to MoveEnemy. Both moves go through hopAlongPath, which handles special leaves,
 * the flower and two bugs on one leaf, and then start the other side's roll. The chain hands over
 * its state in cubeNumber and the two leaf numbers, so one roll must be fully played before the
 * next begins. Waits are followed by a look at gameIsDead where the chain would otherwise go on.
 */
#include "games/LeafRace/DontBeAngryBug.h"

#include <algorithm>

#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Tween/Tweens.h"
#include "framework/Common/ObjectExtensions.h"
#include "framework/Common/RandomInt.h"
#include "framework/Events/MouseEventSystem.h"
#include "framework/Events/ParticleSystemEvent.h"

REGISTER_COMPONENT(DontBeAngryBug);

using engine::Console;
using engine::Vector3;
using OskUtils::Events::MouseEventType;

namespace {

constexpr double ANNOUNCE_SECONDS = 1;      // the arrow of a special leaf before the carry
constexpr double ENEMY_WAIT_SECONDS = 1;    // after the child's move, before the computer rolls
constexpr double APART_SECONDS = 0.1;
// A little longer than the tween, so both bugs have arrived before the next step begins.
constexpr double APART_WAIT_SECONDS = 0.11;

// A uniform angle in [0, 360] degrees, both ends included.
float randomAngle() {
    // Steps of a hundredth of a degree: a draw of 9000 gives 90.
    constexpr int steps = 36'000;
    return float(OskUtils::Common::randomInt(0, steps + 1)) * 360.0f / steps;
}

// A bug looks left at scale 1 and right at -1.
void faceTowards(engine::GameObject& bug, float x) {
    // Only the sign of x carries the direction, and its size is set to 1; y and z keep their
    // scale. A target straight above or below counts as right.
    engine::Transform& t = bug.transform();
    Vector3 s = t.localScale();
    s.x = x < t.position().x ? 1.0f : -1.0f;
    t.setLocalScale(s);
}

}  // namespace

void DontBeAngryBug::start() {
    VadIza_MainGameScript::start();
    if (!checkScene()) return;
    for (auto& leaf : leaves)
        OskUtils::Common::GetOrAddComponent<OskUtils::Events::MouseEventSystem>(*leaf).MouseEvent.add(
            *this, [this](engine::GameObject* target, MouseEventType type) {
                if (target) LeafClicked(*target, type);
            });
    // Both bugs start before the path, so a first roll of 1 lands on index 0.
    playerNumber = enemyNumber = -1;
    startRoutine(AnimateCube(PLAYER));
}

// The leaves are checked before the special leaves, because leafIndexOf searches them. A special
// leaf off the path would never be found by specialAt.
bool DontBeAngryBug::checkScene() const {
    auto fail = [&](const std::string& field, const std::string& why) {
        Console::logError(gameObject().path() + ": game field '" + field + "' " + why + "; the race cannot start", this);
        return false;
    };
    if (!cube) return fail("cube", "is not set");
    if (!playerBug) return fail("playerBug", "is not set");
    if (!enemyBug) return fail("enemyBug", "is not set");
    if (!endFlower) return fail("endFlower", "is not set");
    if (leaves.size() < 2) return fail("leaves", "needs at least two leaves, has " + std::to_string(leaves.size()));
    for (const auto& leaf : leaves)
        if (!leaf) return fail("leaves", "holds a leaf that is not in the scene");
    for (const auto& special : specialLeaves) {
        if (!special) return fail("specialLeaves", "holds a leaf that is not in the scene");
        if (leafIndexOf(special->gameObject()) < 0)
            return fail("specialLeaves", "holds '" + special->gameObject().path() + "', which is not on the path");
    }
    return true;
}

void DontBeAngryBug::showTurn(const std::string& who) {
    if (turnSign) turnSign->setCurrentChildIndex(who == PLAYER ? 0 : 1);
}

// The name is taken by value, since the coroutine runs on after its caller's argument may be gone.
// The spin is only for show: the number is drawn after it, and the last turn brings up the
// matching face.
engine::Routine DontBeAngryBug::AnimateCube(std::string who) {
    showTurn(who);
    engine::Transform& die = cube->transform();
    engine::Tweens::kill(*cube);
    for (int i = 0; i < cubeRotateTimes; ++i) {
        // The first turn speeds up from rest, and the linear ones after it keep the die rolling
        // evenly.
        engine::Tweens::localRotate(die, {randomAngle(), randomAngle(), randomAngle()}, cubeRotateSpeed)
            .setEase(i == 0 ? engine::Ease::InQuad : engine::Ease::Linear)
            .setTarget(*cube);
        co_await engine::waitForSeconds(cubeRotateSpeed);
    }
    // The upper end is left out, so the draw is 1 or 2.
    const int drawn = OskUtils::Common::randomInt(1, 3);
    cubeNumber = who == PLAYER ? playerRollFrom(drawn) : enemyRollFrom(drawn);
    engine::Tweens::kill(*cube);
    // This turn lasts four times as long as the wait below, so the die is still settling when the
    // leaves open for tapping or the computer sets off.
    engine::Tweens::localRotate(die, faceFor(cubeNumber), 4 * cubeRotateSpeed)
        .setEase(engine::Ease::OutQuad)
        .setTarget(*cube);
    co_await engine::waitForSeconds(cubeRotateSpeed);
    if (gameIsDead) co_return;
    if (who == PLAYER) canClickLeaf = true;
    else startRoutine(MoveEnemy());
}

// Cuts the roll at the last leaf: with 10 leaves and the bug on index 8, a 2 would reach 10, so it
// becomes 9 - 8 = 1. The result is kept in playerCubeNumber, which limits the computer's next
// roll.
int DontBeAngryBug::playerRollFrom(int drawn) {
    int roll = drawn;
    if (playerNumber + roll >= int(leaves.size())) {
        Console::log("Player reached end");
        roll = lastLeaf() - playerNumber;
    }
    playerCubeNumber = roll;
    return roll;
}

// Keeps the computer below the child's last roll, but at 1 or more. After a child's 2, a drawn 2
// becomes 1; after a child's 1, the 0 is raised to 1. It depends on the child having rolled first.
int DontBeAngryBug::enemyRollFrom(int drawn) const {
    int roll = std::max(drawn < playerCubeNumber ? drawn : playerCubeNumber - 1, 1);
    if (enemyNumber + roll >= int(leaves.size())) {
        Console::log("Enemy reached end");
        roll = lastLeaf() - enemyNumber;
    }
    return roll;
}

int DontBeAngryBug::leafIndexOf(const engine::GameObject& leaf) const {
    for (size_t i = 0; i < leaves.size(); ++i)
        if (leaves[i].get() == &leaf) return int(i);
    return -1;
}

// Matches by object, not by position or name; null means an ordinary leaf or an index off the
// path.
LeafController* DontBeAngryBug::specialAt(int index) const {
    if (index < 0 || index > lastLeaf()) return nullptr;
    for (const auto& special : specialLeaves)
        if (special && &special->gameObject() == leaves[size_t(index)].get()) return special.get();
    return nullptr;
}

bool DontBeAngryBug::wasTappedWrongly(const engine::GameObject& leaf) const {
    return std::any_of(alreadyClicked.begin(), alreadyClicked.end(), [&](const auto& l) { return l.get() == &leaf; });
}

// The right leaf is the one where the roll ends, not the next one: from index 3 with a roll of 2
// only index 5 is accepted.
void DontBeAngryBug::LeafClicked(engine::GameObject& leaf, MouseEventType type) {
    if (type != MouseEventType::CLICK || !canClickLeaf || gameIsDead || wasTappedWrongly(leaf)) return;
    const int index = leafIndexOf(leaf);
    if (index < 0) return;
    if (index == playerNumber + cubeNumber) {
        // Closed before the move starts, so a second tap cannot start another one.
        canClickLeaf = false;
        goodAnswer(leaf);
        startRoutine(MovePlayer());
        return;
    }
    if (!badAnswer(leaf)) canClickLeaf = false;
    // The leaf stays ignored until MoveEnemy clears the list for the child's next turn.
    alreadyClicked.push_back(&leaf);
}

engine::Routine DontBeAngryBug::MovePlayer() {
    co_await hopAlongPath(PLAYER);
    if (gameIsDead || raceOver()) co_return;
    co_await engine::waitForSeconds(ENEMY_WAIT_SECONDS);
    if (gameIsDead) co_return;
    startRoutine(AnimateCube(ENEMY));
}

engine::Routine DontBeAngryBug::MoveEnemy() {
    co_await hopAlongPath(ENEMY);
    if (gameIsDead || raceOver()) co_return;
    alreadyClicked.clear();
    startRoutine(AnimateCube(PLAYER));
}

// The jump is given exactly the time hop waits, so the previous one may not have landed yet when
// the next begins.
void DontBeAngryBug::startJump(engine::GameObject& bug, Vector3 to) {
    // A hop still landing would pull the bug back to where it started from.
    engine::Tweens::complete(bug);
    faceTowards(bug, to.x);
    engine::Tweens::jump(bug.transform(), to, jumpPower, 1, bugMoveSpeed).setEase(engine::Ease::Linear).setTarget(bug);
}

engine::Routine DontBeAngryBug::hop(engine::GameObject* bug, Vector3 to) {
    startJump(*bug, to);
    co_await engine::waitForSeconds(bugMoveSpeed);
}

// The bug's number stays at the starting leaf during the hops and changes once at the end; each
// step is counted from it. From index 3 with a roll of 2 the bug visits 4 and 5, and then the
// number becomes 5.
engine::Routine DontBeAngryBug::hopAlongPath(std::string who) {
    engine::GameObject* bug = &bugOf(who);
    const int roll = cubeNumber;
    for (int step = 1; step <= roll; ++step) {
        const int next = std::min(numberOf(who) + step, lastLeaf());
        co_await hop(bug, leaves[size_t(next)]->transform().position());
    }
    numberOf(who) = std::clamp(numberOf(who) + roll, 0, lastLeaf());
    if (numberOf(who) == lastLeaf()) {
        co_await reachFlower(who);
        co_return;
    }
    // Looked up once per move, so a carry that ends on another special leaf does not set off a
    // second one.
    if (LeafController* special = specialAt(numberOf(who))) {
        co_await carry(who, special);
        // Carried onto the last leaf: that bug has reached the flower all the same.
        if (numberOf(who) == lastLeaf()) {
            co_await reachFlower(who);
            co_return;
        }
    }
    // The bug that just moved has a number of 0 or more, so equal numbers mean a real leaf and not
    // the shared start.
    if (playerNumber == enemyNumber) co_await drawApart();
}

engine::Routine DontBeAngryBug::carry(std::string who, LeafController* leaf) {
    // Held as a Ref so that the tests after each wait can tell whether the leaf still exists.
    engine::Ref<LeafController> special = leaf;
    engine::GameObject& bug = bugOf(who);
    if (special->arrow) special->arrow->setActive(true);
    co_await engine::waitForSeconds(ANNOUNCE_SECONDS);
    if (!special) co_return;
    engine::GameObject* trampoline = special->trampoline();
    if (trampoline) trampoline->setActive(true);
    // The path ends both ways: a carry never takes a bug off it.
    numberOf(who) = std::clamp(numberOf(who) + special->positionChange, 0, lastLeaf());
    startJump(bug, leaves[size_t(numberOf(who))]->transform().position());
    if (special->arrow) special->arrow->setActive(false);
    co_await engine::waitForSeconds(bugMoveSpeed);
    // Turned after landing, because startJump has already faced the bug along its jump.
    if (special && special->changeDirection) {
        Vector3 s = bug.transform().localScale();
        s.x = -s.x;
        bug.transform().setLocalScale(s);
    }
    if (trampoline && special) trampoline->setActive(false);
}

// The last stretch for either bug: the child's arrival wins, the computer's ends the game as lost.
engine::Routine DontBeAngryBug::reachFlower(std::string who) {
    canClickLeaf = false;
    co_await hop(&bugOf(who), endFlower->transform().position());
    if (gameIsDead) co_return;
    if (who == PLAYER) {
        finishWithEffect();
    } else {
        Console::log("END GAME BAD!");
        die(0);
    }
}

void DontBeAngryBug::finishWithEffect() {
    play(goodFXSoundclip);
    engine::GameObject* effect = goodEffect ? goodEffect->instantiate(world()) : nullptr;
    auto* done = effect ? effect->getComponent<OskUtils::Events::ParticleSystemEvent>() : nullptr;
    if (!done) {
        // No stars to wait for: the race is won all the same.
        if (effect) world().destroy(*effect);
        goodEnd();
        return;
    }
    effect->transform().setPosition(endFlower->transform().position());
    // The win is held back until the particles have finished.
    done->ParticleSystemDone.add(*this, [this](OskUtils::Events::ParticleSystemEvent&) { goodEnd(); });
}

engine::Routine DontBeAngryBug::drawApart() {
    // Offsets are measured from the leaf and not from the bugs, so repeated meetings do not push
    // them further out. Pending jumps are completed first, or they would fight the new tweens over
    // the position.
    const Vector3 leaf = leaves[size_t(playerNumber)]->transform().position();
    engine::Tweens::complete(*playerBug);
    engine::Tweens::complete(*enemyBug);
    engine::Tweens::move(playerBug->transform(), leaf + Vector3{-APART, -APART, 0}, APART_SECONDS)
        .setEase(engine::Ease::Linear)
        .setTarget(*playerBug);
    engine::Tweens::move(enemyBug->transform(), leaf + Vector3{APART, APART, 0}, APART_SECONDS)
        .setEase(engine::Ease::Linear)
        .setTarget(*enemyBug);
    co_await engine::waitForSeconds(APART_WAIT_SECONDS);
}
