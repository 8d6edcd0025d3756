/*
 * Builds a number from keyboard events by choosing which child each digit position shows. The
 * displayed children are the only store of the digits: Value reads them back, while
 * currentTypingIndex marks where the next one goes. Typing, deleting and clearing each end by
 * moving the caret to that index.
 */
#include "framework/MathUtil/MathNumberTyper.h"

#include <climits>
#include <cstdint>

#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"

namespace OskUtils::MathUtil {

REGISTER_COMPONENT(MathNumberTyper);

void MathNumberTyper::start() {
    if (keyboard) {
        if (keyboard->hasOperationKeys())
            engine::Console::logWarning(
                "MathNumberTyper only supports numbers and delete, but the assigned keyboard has other keys, those will be ignored!", this);
        if (useBlinkers && carretBlinkers.size() != digits.size()) engine::Console::logError("The number of digits and blinkers must mach!", this);
        keyboard->MathKeyPressed.add(*this, [this](MathKeyType type, int value, engine::GameObject*) { onKey(type, value); });
    }
    showCaret();
}

void MathNumberTyper::onKey(MathKeyType keyType, int keyValue) {
    if (!canType) return;
    if (keyType == MathKeyType::NUMBER) typeDigit(keyValue);
    else if (keyType == MathKeyType::DELETE) deleteDigit();
    else return;
    showCaret();
}

void MathNumberTyper::typeDigit(int value) {
    if (currentTypingIndex >= int(digits.size())) return;
    show(currentTypingIndex, value);
    ++currentTypingIndex;
}

void MathNumberTyper::deleteDigit() {
    // The index points past the last typed digit, so it steps back before emptying; at 0 it just
    // empties the first position again.
    if (currentTypingIndex > 0) --currentTypingIndex;
    show(currentTypingIndex, NoValueIndex);
}

void MathNumberTyper::Clear() {
    for (int i = 0; i < int(digits.size()); ++i) show(i, NoValueIndex);
    currentTypingIndex = 0;
    showCaret();
}

int MathNumberTyper::Value() const {
    int position = int(digits.size()) - 1;
    while (position >= 0 && !isFilled(position)) --position;
    // Adds up from the last filled position leftwards: 4, 2, empty gives 2 * 1 + 4 * 10 = 42. An
    // empty position between filled ones still multiplies place, so it counts as 0.
    int64_t value = 0, place = 1;
    for (; position >= 0; --position) {
        if (isFilled(position)) value += place * int64_t(digits[size_t(position)]->CurrentChildIndex());
        // More positions than an int holds: the number stays at the largest int.
        if (value > INT_MAX) return INT_MAX;
        // place stops growing at 10^10, which keeps the int64_t sum from overflowing; a nonzero
        // digit at that place already returns INT_MAX.
        if (place <= INT_MAX) place *= 10;
    }
    return int(value);
}

bool MathNumberTyper::isFilled(int position) const {
    const auto& digit = digits[size_t(position)];
    return digit && digit->CurrentChildIndex() <= 9 && int(digit->CurrentChildIndex()) != NoValueIndex;
}

void MathNumberTyper::show(int position, int child) {
    if (position < 0 || position >= int(digits.size()) || !digits[size_t(position)]) return;
    digits[size_t(position)]->setCurrentChildIndex(child);
}

void MathNumberTyper::showCaret() {
    if (!useBlinkers) return;
    for (auto& blinker : carretBlinkers)
        if (blinker) blinker->blink = false;
    // With all positions filled the index equals digits.size(), so no caret blinks.
    if (currentTypingIndex < int(digits.size()) && currentTypingIndex < int(carretBlinkers.size()) &&
        carretBlinkers[size_t(currentTypingIndex)])
        carretBlinkers[size_t(currentTypingIndex)]->blink = true;
}

}  // namespace OskUtils::MathUtil
