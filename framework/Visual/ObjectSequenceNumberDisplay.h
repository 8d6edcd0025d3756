#pragma once
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/Fields.h"
#include "framework/Visual/ObjectSequence.h"

namespace OskUtils::Visual {

// A whole number drawn with one sequence per digit position, most significant first.
class ObjectSequenceNumberDisplay : public engine::Component {
public:
    std::vector<engine::Ref<ObjectSequence>> numbers;
    int spritesStartFrom = 0;  // the digit that child 0 of every sequence shows
    bool AutoHideZero = true;  // hide leading zeros
    int currentNumber = 0;
    int oldCurrentNumber = 0;  // the number last drawn
    bool reDraw = true;        // draw on the next frame even if the number did not change

    static void reflect(engine::Fields<ObjectSequenceNumberDisplay>& f) {
        f.field("numbers", &ObjectSequenceNumberDisplay::numbers)
            .field("spritesStartFrom", &ObjectSequenceNumberDisplay::spritesStartFrom)
            .field("AutoHideZero", &ObjectSequenceNumberDisplay::AutoHideZero)
            .field("currentNumber", &ObjectSequenceNumberDisplay::currentNumber)
            .field("oldCurrentNumber", &ObjectSequenceNumberDisplay::oldCurrentNumber)
            .field("reDraw", &ObjectSequenceNumberDisplay::reDraw);
    }

    // Negative numbers and numbers with more digits than positions are refused with a
    // warning and change nothing.
    virtual void setNumber(int number);

    void update() override;
};

}  // namespace OskUtils::Visual
