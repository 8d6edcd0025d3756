#pragma once
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "framework/Events/MouseEventType.h"
#include "framework/Games/VadIza_MainGameScript.h"
#include "framework/Visual/ObjectSequence.h"
#include "games/LeafRace/LeafController.h"

// A race on a path of leaves between the child's bug and the computer's, played with a
// die. The die rolls; the child taps the leaf its bug will land on (its leaf + the roll)
// and the bug hops there; a wrong leaf costs a heart. Then the computer rolls and hops.
// Special leaves carry a bug on or back. The first bug past the last leaf reaches the
// flower: the child's bug wins the game, the computer's loses it.
class DontBeAngryBug : public VadIza_MainGameScript {
public:
    static constexpr const char* PLAYER = "player";
    static constexpr const char* ENEMY = "enemy";
    // Local rotations of the die that show each result face to the camera.
    static constexpr engine::Vector3 ONE_FACE{90, 0, 0};
    static constexpr engine::Vector3 TWO_FACE{0, 0, 0};
    // How far the two bugs stand apart on a shared leaf, each way along the diagonal.
    static constexpr float APART = 0.39f;

    engine::Ref<engine::GameObject> cube;
    // The path in order; a bug's number is its index on it.
    std::vector<engine::Ref<engine::GameObject>> leaves;
    std::vector<engine::Ref<LeafController>> specialLeaves;
    engine::Ref<engine::GameObject> playerBug, enemyBug;
    engine::Ref<engine::GameObject> endFlower;
    // Shows whose roll it is: the child's bug first, the computer's second. May be left out.
    engine::Ref<OskUtils::Visual::ObjectSequence> turnSign;
    int cubeRotateTimes = 10;
    float cubeRotateSpeed = 0.1f;
    float jumpPower = 1;
    float bugMoveSpeed = 0.5f;

    bool canClickLeaf = false;
    int cubeNumber = 0;
    // -1: before the first leaf.
    int playerNumber = -1, enemyNumber = -1;
    int playerCubeNumber = 0;
    // Leaves tapped wrongly during this roll.
    std::vector<engine::Ref<engine::GameObject>> alreadyClicked;

    static void reflect(engine::Fields<DontBeAngryBug>& f) {
        f.base<VadIza_MainGameScript>()
            .field("cube", &DontBeAngryBug::cube)
            .field("leaves", &DontBeAngryBug::leaves)
            .field("specialLeaves", &DontBeAngryBug::specialLeaves)
            .field("playerBug", &DontBeAngryBug::playerBug)
            .field("enemyBug", &DontBeAngryBug::enemyBug)
            .field("endFlower", &DontBeAngryBug::endFlower)
            .field("turnSign", &DontBeAngryBug::turnSign)
            .field("cubeRotateTimes", &DontBeAngryBug::cubeRotateTimes)
            .field("cubeRotateSpeed", &DontBeAngryBug::cubeRotateSpeed)
            .field("jumpPower", &DontBeAngryBug::jumpPower)
            .field("bugMoveSpeed", &DontBeAngryBug::bugMoveSpeed);
    }

    void start() override;

    // A roll of the die for PLAYER or ENEMY; the child's roll ends in taps, the computer's in its move.
    engine::Routine AnimateCube(std::string who);
    void LeafClicked(engine::GameObject& leaf, OskUtils::Events::MouseEventType type);
    engine::Routine MovePlayer();
    engine::Routine MoveEnemy();

    // What a drawn number becomes for each bug: it never carries a bug past the last leaf,
    // and the computer never rolls more than the child's last roll less one, nor less than 1.
    int playerRollFrom(int drawn);
    int enemyRollFrom(int drawn) const;

    int leafIndexOf(const engine::GameObject& leaf) const;
    LeafController* specialAt(int index) const;
    int lastLeaf() const { return int(leaves.size()) - 1; }
    bool raceOver() const { return playerNumber == lastLeaf() || enemyNumber == lastLeaf(); }
    static engine::Vector3 faceFor(int roll) { return roll == 1 ? ONE_FACE : TWO_FACE; }

private:
    // An error naming the field when the scene cannot hold a race; false then.
    bool checkScene() const;
    bool wasTappedWrongly(const engine::GameObject& leaf) const;
    void showTurn(const std::string& who);
    engine::GameObject& bugOf(const std::string& who) { return who == PLAYER ? *playerBug : *enemyBug; }
    int& numberOf(const std::string& who) { return who == PLAYER ? playerNumber : enemyNumber; }

    engine::Routine hopAlongPath(std::string who);
    engine::Routine carry(std::string who, LeafController* leaf);
    engine::Routine reachFlower(std::string who);
    engine::Routine drawApart();
    engine::Routine hop(engine::GameObject* bug, engine::Vector3 to);
    void startJump(engine::GameObject& bug, engine::Vector3 to);
    void finishWithEffect();
};
