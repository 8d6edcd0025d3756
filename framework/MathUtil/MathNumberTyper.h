#pragma once
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/Fields.h"
#include "framework/MathUtil/Blinker.h"
#include "framework/MathUtil/MathKeyboard.h"
#include "framework/Visual/ObjectSequence.h"

namespace OskUtils::MathUtil {

// A typed number: digits of the keyboard fill the positions from left to right, delete
// empties the last one again, and a caret blinks under the next free position.
class MathNumberTyper : public engine::Component {
public:
    engine::Ref<MathKeyboard> keyboard;
    // One per position, left to right: children 0-9 show the digits, NoValueIndex an empty place.
    std::vector<engine::Ref<Visual::ObjectSequence>> digits;
    int NoValueIndex = 10;
    bool useBlinkers = false;
    // One per position.
    std::vector<engine::Ref<Blinker>> carretBlinkers;
    // While false every key is ignored.
    bool canType = true;
    // The next position to fill.
    int currentTypingIndex = 0;

    static void reflect(engine::Fields<MathNumberTyper>& f) {
        f.field("keyboard", &MathNumberTyper::keyboard)
            .field("digits", &MathNumberTyper::digits)
            .field("NoValueIndex", &MathNumberTyper::NoValueIndex)
            .field("useBlinkers", &MathNumberTyper::useBlinkers)
            .field("carretBlinkers", &MathNumberTyper::carretBlinkers)
            .field("canType", &MathNumberTyper::canType)
            .field("currentTypingIndex", &MathNumberTyper::currentTypingIndex);
    }

    void start() override;

    // The number the filled positions make; 0 when nothing is typed.
    int Value() const;
    // Empties every position and puts the caret on the first.
    void Clear();
    // What a key of the keyboard does here.
    void onKey(MathKeyType keyType, int keyValue);

private:
    void typeDigit(int value);
    void deleteDigit();
    void showCaret();
    void show(int position, int child);
    bool isFilled(int position) const;
};

}  // namespace OskUtils::MathUtil
