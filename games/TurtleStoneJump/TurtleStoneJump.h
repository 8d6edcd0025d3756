#pragma once
#include <optional>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "framework/Events/MouseEventType.h"
#include "framework/GameUtil/Randomizer.h"
#include "framework/Games/VadIza_MainGameScript.h"
#include "framework/Visual/FadeScreen/FadeScreen.h"
#include "framework/Visual/ObjectSequence.h"

// A turtle waits before a row of stones across the water; each stone carries a sign. The
// child taps every right sign (the first child of each sign sequence); then the turtle
// hops from right stone to right stone to the far bank. `toAsk` crossings win.
class TurtleStoneJump : public VadIza_MainGameScript {
public:
    using Sequence = OskUtils::Visual::ObjectSequence;

    static constexpr int normalFace = 0, happyFace = 1, sadFace = 2;
    static constexpr int rightSign = 0;

    engine::Ref<Sequence> turtle;
    std::vector<engine::Ref<Sequence>> stones;
    // One per stone, in crossing order.
    std::vector<engine::Ref<Sequence>> signs;
    engine::Ref<engine::GameObject> endPoint;
    float chanceForGoodSign = 0.4f;
    float jumpPower = 1;
    float turtleJumpSpeed = 0.3f;
    int toAsk = 3;
    int asked = 0;

    bool canClick = false;
    engine::Ref<OskUtils::Visual::FadeScreen> FSCreen;
    std::optional<OskUtils::GameUtil::Randomizer> rndStone;
    std::optional<OskUtils::GameUtil::Randomizer> rndSign;
    std::vector<engine::Ref<Sequence>> goodSigns;
    std::vector<engine::Ref<Sequence>> alreadyClicked;
    int goodSignsClicked = 0;
    engine::Vector3 turtleStart;


    static void reflect(engine::Fields<TurtleStoneJump>& f) {
        f.base<VadIza_MainGameScript>()
            .field("turtle", &TurtleStoneJump::turtle)
            .field("stones", &TurtleStoneJump::stones)
            .field("signs", &TurtleStoneJump::signs)
            .field("endPoint", &TurtleStoneJump::endPoint)
            .field("chanceForGoodSign", &TurtleStoneJump::chanceForGoodSign)
            .field("jumpPower", &TurtleStoneJump::jumpPower)
            .field("turtleJumpSpeed", &TurtleStoneJump::turtleJumpSpeed)
            .field("toAsk", &TurtleStoneJump::toAsk)
            .field("asked", &TurtleStoneJump::asked);
    }

    void start() override;

    void DoAsk();
    void SignClicked(Sequence& sign, OskUtils::Events::MouseEventType type);
    void FSCreen_FadeEvent(OskUtils::Visual::FadeScreen& screen, OskUtils::Visual::FadeState state);

    static bool isRight(const Sequence& sign) { return sign.CurrentChildIndex() == uint32_t(rightSign); }
    int turtleFace() const { return turtle ? int(turtle->CurrentChildIndex()) : -1; }

private:
    // An error naming the field when the scene cannot make a crossing; false then.
    bool checkScene() const;
    void showSign(Sequence& sign, bool right);
    bool wasTappedWrongly(const Sequence& sign) const;
    void wrongSign(Sequence& sign);
    void goodSign(Sequence& sign);

    engine::Routine crossing();
    void jumpTo(engine::Vector3 to);
    void crossingDone();
    bool veilCovers() const;
};
