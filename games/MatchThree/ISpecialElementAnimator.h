#pragma once
#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "games/MatchThree/CrushCandyElement.h"

// Carries a special element that left the board to its slot, and says when it is there.
class ISpecialElementAnimator : public engine::Component {
public:
    engine::Event<CrushCandyElement*> animDone;


    virtual void moveSpecialToTarget(CrushCandyElement& element, engine::GameObject& target) = 0;
    void dispatchDone(CrushCandyElement* element) { animDone.invoke(element); }
};
