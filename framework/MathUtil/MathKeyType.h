#pragma once

namespace OskUtils::MathUtil {

// What a key of the math keyboard types.
enum class MathKeyType { DELETE = 0, ADD = 1, SUBTRACT = 2, MULTIPLY = 3, DIVIDE = 4, NUMBER = 5, EQUAL = 6 };

}  // namespace OskUtils::MathUtil
