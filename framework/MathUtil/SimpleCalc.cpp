/*
 * Builds, prints and parses single exercises, and finds where a written addition carries or a
 * subtraction borrows. FromString splits the typed text into terms and hands them to Create, which
 * accepts a combination only if its exact 64-bit result fits an int. The result is not stored:
 * getResult works it out again from the terms through the function that Create checked with. Carry
 * patterns come from digit lists padded to one length and walked from the units up.
 */
#include "framework/MathUtil/SimpleCalc.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <string_view>

#include "engine/Platform/Console.h"

namespace OskUtils::MathUtil {

namespace {

using ParseResult = SimpleCalc::ParseResult;

// The exact result, wide enough for any two ints.
int64_t exactResult(int64_t a, int64_t b, MathOperation op) {
    switch (op) {
        case MathOperation::ADDITION: return a + b;
        case MathOperation::SUBTRACTION: return a - b;
        case MathOperation::MULTIPLICATION: return a * b;
        // Zero for a zero divisor keeps the division defined; Create lets that case through only
        // for 0/0.
        case MathOperation::DIVISION: return b == 0 ? 0 : a / b;
    }
    return 0;
}

bool isOperator(char c) { return std::string_view("+-*/").find(c) != std::string_view::npos; }

bool isAllowed(char c) { return (c >= '0' && c <= '9') || isOperator(c) || c == '='; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// A whole number that fits an int; the text holds digits only by then.
bool parseInt(std::string_view s, int& out) {
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars stops at the first character it cannot use, so the end check refuses 3=3, and a
    // number too large for int comes back as an error.
    return error == std::errc() && end == s.data() + s.size();
}

// Walks the digit positions from the units up; `passes` says whether a position hands
// one on to the next, given what the position below handed on.
template <class Passes>
std::vector<bool> passPattern(int first, int second, Passes passes) {
    std::vector<int> a = digitsOf(first), b = digitsOf(second);
    size_t n = std::max(a.size(), b.size());
    // Leading zeros give both lists one length, so index i means the same decimal place in each:
    // 102 and 5 become 1,0,2 and 0,0,5.
    a.insert(a.begin(), n - a.size(), 0);
    b.insert(b.begin(), n - b.size(), 0);
    std::vector<bool> pattern(n, false);
    bool carried = false;
    for (size_t i = n; i-- > 0;) {
        carried = passes(a[i], b[i], carried);
        pattern[i] = carried;
    }
    return pattern;
}

}  // namespace

std::vector<int> digitsOf(int number) {
    std::vector<int> digits;
    for (int n = number; n > 0; n /= 10) digits.insert(digits.begin(), n % 10);
    return digits;
}

bool SimpleCalc::Create(int firstTerm, int secondTerm, MathOperation operation, std::optional<SimpleCalc>& calc) {
    calc.reset();
    if (operation == MathOperation::DIVISION) {
        if (secondTerm == 0 && firstTerm != 0) return false;
        // Widened to 64 bits because INT_MIN % -1 overflows in int; that quotient, 2147483648, is
        // then turned away by the range check below.
        if (secondTerm != 0 && int64_t(firstTerm) % secondTerm != 0) return false;
    }
    int64_t result = exactResult(firstTerm, secondTerm, operation);
    if (result < INT_MIN || result > INT_MAX) return false;
    calc = SimpleCalc(firstTerm, secondTerm, operation);
    return true;
}

int SimpleCalc::getResult() const { return int(exactResult(firstTerm, secondTerm, op)); }

// Reversing swaps the terms only and keeps the result, so a reversed subtraction no longer adds
// up: 9-4=5 reads 4-9=5.
std::string SimpleCalc::ToString(bool reverse) const {
    int left = reverse ? secondTerm : firstTerm, right = reverse ? firstTerm : secondTerm;
    return std::to_string(left) + symbolOf(op) + std::to_string(right) + "=" + std::to_string(getResult());
}

bool SimpleCalc::HasTrecere(std::vector<bool>& foundSpots) const {
    switch (op) {
        case MathOperation::ADDITION:
            foundSpots = passPattern(firstTerm, secondTerm, [](int a, int b, bool carry) { return a + int(carry) + b > 9; });
            break;
        case MathOperation::SUBTRACTION:
            // For 102-5 the units borrow (2-5), the tens borrow because of that (0-1-0), and the
            // hundreds do not (1-1-0), giving false, true, true.
            foundSpots = passPattern(firstTerm, secondTerm, [](int a, int b, bool borrow) { return a - int(borrow) - b < 0; });
            break;
        default:
            engine::Console::logWarning("trecere check not supported for division and multiplication.");
            foundSpots.clear();
            return true;
    }
    return std::ranges::find(foundSpots, true) != foundSpots.end();
}

ParseResult SimpleCalc::FromString(const std::string& val, std::optional<SimpleCalc>& value) {
    value.reset();
    std::string text = val;
    std::ranges::replace(text, ':', '/');
    std::ranges::replace(text, 'x', '*');

    size_t opAt = std::string::npos;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (!isAllowed(c)) return ParseResult::INVALID_CHAR;
        if (!isOperator(c)) continue;
        // A minus sign counts as an operator wherever it stands, so 5-7=-2 ends here with its
        // second one.
        if (opAt != std::string::npos) return ParseResult::TO_MANY_OPERATIONS;
        opAt = i;
    }
    if (opAt == std::string::npos) return ParseResult::NO_OPERATION;
    size_t equalAt = text.find('=');
    if (equalAt == std::string::npos) return ParseResult::NO_EQUAL;

    std::string_view all(text);
    std::string_view before = all.substr(0, equalAt);
    // An operator after the "=" leaves the part before it without a second term.
    std::string_view first = trimmed(before.substr(0, std::min(opAt, before.size())));
    std::string_view second = opAt < equalAt ? trimmed(before.substr(opAt + 1)) : std::string_view();
    std::string_view typed = trimmed(all.substr(equalAt + 1));
    if (first.empty() || second.empty() || typed.empty()) return ParseResult::EMPTY_TERM;

    int a, b, result;
    if (!parseInt(first, a) || !parseInt(second, b) || !parseInt(typed, result)) return ParseResult::INVALID_TERM;

    // The sign's position in the string becomes the enumerator's number, so the order of the signs
    // must match MathOperation.
    auto operation = MathOperation(std::string_view("+-*/").find(text[opAt]));
    std::optional<SimpleCalc> calc;
    if (!Create(a, b, operation, calc)) return ParseResult::CALC_CREATE_FAILD;
    if (calc->getResult() != result) return ParseResult::WRONG_RESULT;
    value = calc;
    return ParseResult::SUCCES;
}

}  // namespace OskUtils::MathUtil
