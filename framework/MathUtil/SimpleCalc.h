#pragma once
#include <optional>
#include <string>
#include <vector>

#include "framework/MathUtil/MathOperation.h"

namespace OskUtils::MathUtil {

// One exercise: two terms, an operation and its result. Made only through Create or
// FromString and never changed afterwards.
class SimpleCalc {
public:
    enum class ParseResult {
        SUCCES = 0,
        INVALID_CHAR = 1,
        TO_MANY_OPERATIONS = 2,
        NO_OPERATION = 3,
        NO_EQUAL = 4,
        EMPTY_TERM = 5,
        INVALID_TERM = 6,
        WRONG_RESULT = 7,
        CALC_CREATE_FAILD = 8,
    };

    // False (and `calc` empty) for a division that does not come out even, a division by
    // 0 of anything but 0, and a result that does not fit an int.
    static bool Create(int firstTerm, int secondTerm, MathOperation operation, std::optional<SimpleCalc>& calc);

    // Reads a typed exercise such as "12+7=19" ("x" and ":" stand for "*" and "/"). Only
    // SUCCES gives an exercise.
    static ParseResult FromString(const std::string& val, std::optional<SimpleCalc>& value);

    MathOperation operation() const { return op; }
    int FirstTerm() const { return firstTerm; }
    int SecondTerm() const { return secondTerm; }

    // The integer quotient is truncated toward zero; 0/0 is 0.
    int getResult() const;

    // "12+7=19"; reversed, the second term comes first: "7+12=19".
    std::string ToString(bool reverse = false) const;

    // Carry (addition) or borrow (subtraction) per digit position, most significant first;
    // true when there is any. Multiplication and division have no pattern and answer true.
    bool HasTrecere(std::vector<bool>& foundSpots) const;

    // Equal when the texts are equal, so 12+7=19 and 7+12=19 differ.
    friend bool operator==(const SimpleCalc& a, const SimpleCalc& b) { return a.ToString() == b.ToString(); }

private:
    SimpleCalc(int first, int second, MathOperation operation) : op(operation), firstTerm(first), secondTerm(second) {}

    MathOperation op;
    int firstTerm;
    int secondTerm;
};

// A number's decimal digits, most significant first; 0 and negative numbers have none.
std::vector<int> digitsOf(int number);

}  // namespace OskUtils::MathUtil
