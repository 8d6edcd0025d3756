/*
 * Draws a whole number by handing each digit position its own digit. A call to setNumber draws at
 * once, while a value written straight into currentNumber is picked up by the next update, which
 * goes through the same method. Both number fields are set together only after a full draw, so a
 * difference between them means a draw is due.
 */
#include "framework/Visual/ObjectSequenceNumberDisplay.h"

#include <string>

#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"

namespace OskUtils::Visual {

REGISTER_COMPONENT(ObjectSequenceNumberDisplay);

void ObjectSequenceNumberDisplay::setNumber(int number) {
    // A pending redraw draws even an unchanged number: the positions may show anything yet.
    if (number == currentNumber && number == oldCurrentNumber && !reDraw) return;
    if (number < 0) {
        engine::Console::logWarning("Cannot display " + std::to_string(number) + ". Value must be positive.", this);
        return;
    }
    std::string digits = std::to_string(number);
    // An empty list also ends here, since even "0" has one digit; numbers.back() below relies on
    // that.
    if (digits.size() > numbers.size()) {
        engine::Console::logWarning("Cannot display " + std::to_string(number) +
                                        ". Maximum amount of digits is: " + std::to_string(numbers.size()),
                                    this);
        return;
    }
    // With four positions 42 becomes "0042", so digits[i] belongs to numbers[i].
    digits.insert(0, numbers.size() - digits.size(), '0');

    for (const auto& position : numbers)
        if (position) position->gameObject().setActive(true);
    bool shownDigit = false;
    for (size_t i = 0; i < numbers.size(); ++i) {
        int digit = digits[i] - '0';
        ObjectSequence* position = numbers[i].get();
        if (!position) continue;
        // In "0402" only the first zero hides: the 4 sets shownDigit, which keeps the later zero
        // visible.
        if (digit == 0 && !shownDigit && AutoHideZero) position->gameObject().setActive(false);
        else shownDigit = true;
        position->setCurrentChildIndex(digit - spritesStartFrom);
    }
    if (!shownDigit && numbers.back()) {
        // Zero itself stays as a single "0".
        numbers.back()->setCurrentChildIndex(0);
        numbers.back()->gameObject().setActive(true);
    }
    currentNumber = oldCurrentNumber = number;
}

void ObjectSequenceNumberDisplay::update() {
    if (numbers.empty() || (currentNumber == oldCurrentNumber && !reDraw)) return;
    setNumber(currentNumber);
    reDraw = false;
}

}  // namespace OskUtils::Visual
