/*
 * Maps arithmetic operations to text symbols, by using the enum value as a table index, and to
 * names through a list of pairs.
 */
#pragma once
#include <array>
#include <utility>

namespace OskUtils::MathUtil {

// The four operations, in the order of their text symbols "+", "-", "*", "/".
enum class MathOperation { ADDITION = 0, SUBTRACTION = 1, MULTIPLICATION = 2, DIVISION = 3 };

inline constexpr char MATH_OPERATION_SYMBOLS[] = {'+', '-', '*', '/'};

inline constexpr char symbolOf(MathOperation op) { return MATH_OPERATION_SYMBOLS[int(op)]; }

// The unnamed argument only selects the overload by its enum type; the static table keeps the
// returned reference valid.
inline const std::array<std::pair<const char*, MathOperation>, 4>& enumEntries(MathOperation) {
    static const std::array<std::pair<const char*, MathOperation>, 4> entries{{
        {"ADDITION", MathOperation::ADDITION},
        {"SUBTRACTION", MathOperation::SUBTRACTION},
        {"MULTIPLICATION", MathOperation::MULTIPLICATION},
        {"DIVISION", MathOperation::DIVISION},
    }};
    return entries;
}

}  // namespace OskUtils::MathUtil
