#pragma once
#include "engine/Scene/Fields.h"
#include "framework/Visual/TimeCalculator.h"
#include "games/MatchThree/ISpecialElementAnimator.h"

// An egg off the bottom row: a quick step to its slot's height, then it rolls (spinning)
// to the slot, and stands upright again when it is there.
class EggAnimator : public ISpecialElementAnimator {
public:
    static constexpr double RISE_SECONDS = 0.2;
    static constexpr float SPIN_DEGREES = 30;
    static constexpr double SPIN_SECONDS = 0.1;
    static constexpr double UPRIGHT_SECONDS = 0.3;

    // One unit of distance in half a second.
    OskUtils::Visual::TimeCalculator tCalc{1, 0.5f};

    static void reflect(engine::Fields<EggAnimator>& f) { f.field("tCalc", &EggAnimator::tCalc); }

    void moveSpecialToTarget(CrushCandyElement& element, engine::GameObject& target) override;
    void reachedTarget(CrushCandyElement& element);
};
