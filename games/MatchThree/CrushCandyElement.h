#pragma once
#include <string>

#include "engine/Core/Component.h"
#include "engine/Scene/Fields.h"
#include "framework/GameUtil/GridPoint.h"

// One piece on the match-three board: a sweet (types 0-4, equal types match) or a
// special element such as an egg (type 5 and above). A piece "is in" a cell when it is a
// child of the cell's object.
class CrushCandyElement : public engine::Component {
public:
    static constexpr int FIRST_SPECIAL_TYPE = 5;

    OskUtils::GameUtil::GridPoint position;
    bool matchable = true;
    bool movable = true;
    int type = 0;
    // The cell the piece is about to move to.
    OskUtils::GameUtil::GridPoint target;
    bool isFalling = false;
    bool isBlocking = false;
    // A swapped piece that completes a line once it has landed.
    bool willMoveToMatch = false;

    static void reflect(engine::Fields<CrushCandyElement>& f) {
        f.field("position", &CrushCandyElement::position)
            .field("matchable", &CrushCandyElement::matchable)
            .field("movable", &CrushCandyElement::movable)
            .field("type", &CrushCandyElement::type)
            .field("target", &CrushCandyElement::target);
    }


    // "Type=3 Location=(2,5)"
    virtual std::string ToString() const;
    virtual void Explode() = 0;
    virtual void Selected() = 0;
    virtual void UnSelected() = 0;
    // True when the piece leaves the board from the bottom row (specials only).
    virtual bool BottomedOut() = 0;

    bool isSpecial() const { return type >= FIRST_SPECIAL_TYPE; }
};
