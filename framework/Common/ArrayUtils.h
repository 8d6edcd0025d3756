/*
 * Shuffles ranges by random swaps and remembers the swap targets, so that a parallel range can be
 * put through the same swaps. shuffle overwrites the one shared record and replay only reads it: a
 * replay has to follow its own shuffle with no other in between, but may be repeated for several
 * ranges. Lookups that ignore position are linear searches with ==, needing no ordering or hash
 * but taking time that grows with the product of the lengths. Printing joins the elements' text
 * and logs it.
 */
#pragma once
#include <algorithm>
#include <concepts>
#include <optional>
#include <ranges>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Platform/Console.h"
#include "framework/Common/Exceptions.h"
#include "framework/Common/RandomInt.h"

namespace OskUtils::Common {

// Shuffles in place, replays a shuffle on a parallel array, and compares and prints
// arrays and lists. Element equality is the element type's own. Main thread only.
class ArrayUtils {
public:
    // The swap targets of the last shuffle; none before the first. Shared by every
    // caller and element type.
    static const std::optional<std::vector<int>>& LastOrder() { return lastOrder; }

    template <std::ranges::random_access_range C>
    static void randomize(C& arrToRandomize) {
        shuffle(arrToRandomize);
    }
    template <std::ranges::random_access_range C>
    static void randomizeList(C& listToRandomize) {
        shuffle(listToRandomize);
    }

    // The permutation of the last shuffle, applied to another array of the same length.
    template <std::ranges::random_access_range C>
    static void randomizeSameOrder(C& arrToRandomize) {
        replay(arrToRandomize, "You need to use randomize first to use randomizeSameOrder!",
               "The given array needs to be same length as previously randomized array!");
    }
    template <std::ranges::random_access_range C>
    static void randomizeListSameOrder(C& listToRandomize) {
        replay(listToRandomize, "You need to use randomize first to use randomizeListSameOrder!",
               "The given list needs to be same length as previously randomized list!");
    }

    // Same length, and every element of array1 found somewhere in array2.
    template <std::ranges::sized_range A, std::ranges::sized_range B>
    static bool compareArrays(const A& array1, const B& array2) {
        if (std::ranges::size(array1) != std::ranges::size(array2)) return false;
        // Repetitions aren't counted and the order of the arguments matters: {1,1,2} against
        // {1,2,3} is true, the reverse false as 3 isn't found.
        return std::ranges::all_of(array1, [&](const auto& e) { return contains(array2, e); });
    }
    // Same length and equal position by position.
    template <std::ranges::sized_range A, std::ranges::sized_range B>
    static bool compareOrderedArrays(const A& array1, const B& array2) {
        return std::ranges::equal(array1, array2);
    }
    // The elements of array1, in its order and with its repetitions, that occur in array2.
    template <std::ranges::input_range A, std::ranges::input_range B>
    static auto getCommonElements(const A& array1, const B& array2) {
        // {1,2,2,3} and {2,3,4} give {2,2,3}.
        std::vector<std::ranges::range_value_t<A>> out;
        for (const auto& e : array1)
            if (contains(array2, e)) out.push_back(e);
        return out;
    }
    template <std::ranges::forward_range A>
    static bool hasDuplicates(const A& array) {
        // Each element is compared only with those after it, so an empty or single-element range
        // gives false.
        for (auto i = std::ranges::begin(array); i != std::ranges::end(array); ++i)
            if (std::ranges::find(std::next(i), std::ranges::end(array), *i) != std::ranges::end(array)) return true;
        return false;
    }
    template <std::ranges::input_range A, std::ranges::input_range B>
    static auto Concat(const A& array1, const B& array2) {
        // The result takes array1's element type; elements of array2 are converted to it.
        std::vector<std::ranges::range_value_t<A>> out(std::ranges::begin(array1), std::ranges::end(array1));
        out.insert(out.end(), std::ranges::begin(array2), std::ranges::end(array2));
        return out;
    }

    template <std::ranges::input_range A>
    static std::string ArrayToString(const A& array, const std::string& separator = ",") {
        std::string out;
        // A flag, not a test for an empty result, so that an empty first element still gets its
        // separator: "" and "a" give ",a".
        bool first = true;
        for (const auto& e : array) {
            if (!first) out += separator;
            out += textOf(e);
            first = false;
        }
        return out;
    }
    template <std::ranges::input_range A>
    static void printArray(const A& arrToPrint) {
        engine::Console::log(ArrayToString(arrToPrint));
    }
    template <std::ranges::input_range A>
    static void printList(const A& arrToPrint) {
        engine::Console::log(ArrayToString(arrToPrint));
    }

private:
    static inline std::optional<std::vector<int>> lastOrder;

    template <class C>
    static void shuffle(C& items) {
        const int length = int(std::ranges::size(items));
        std::vector<int> order(static_cast<size_t>(length));
        auto first = std::ranges::begin(items);
        for (int i = 0; i < length; ++i) {
            int j = randomInt(0, length);
            // These are swap targets, not final positions. With targets 2, 2, 0, {a,b,c} becomes
            // {c,b,a}, then {c,a,b}, then {b,a,c}.
            order[size_t(i)] = j;
            std::ranges::iter_swap(first + i, first + j);
        }
        // Shuffling an empty range stores an empty order, which still counts as a shuffle: replay
        // then accepts only empty ranges.
        lastOrder = std::move(order);
    }

    template <class C>
    static void replay(C& items, const char* noShuffle, const char* otherLength) {
        // Both checks come before the first swap, so a refused range is left as it was.
        if (!lastOrder) throw InvalidOperationException(noShuffle);
        const std::vector<int>& order = *lastOrder;
        if (std::ranges::size(items) != order.size()) throw ArgumentException(otherLength);
        auto first = std::ranges::begin(items);
        // The swaps must run in the recorded order, since later ones move elements placed by
        // earlier ones.
        for (size_t i = 0; i < order.size(); ++i) std::ranges::iter_swap(first + i, first + order[i]);
    }

    template <class R, class E>
    static bool contains(const R& range, const E& e) {
        return std::ranges::find(range, e) != std::ranges::end(range);
    }

    template <class E>
    static std::string textOf(const E& e) {
        // Text is taken as it is, then ToString is tried, and the stream comes last, printing
        // bools as true or false. A type with none of the three doesn't compile.
        if constexpr (std::convertible_to<const E&, std::string>) {
            return std::string(e);
        } else if constexpr (requires { { e.ToString() } -> std::convertible_to<std::string>; }) {
            return e.ToString();
        } else {
            std::ostringstream s;
            s << std::boolalpha << e;
            return s.str();
        }
    }
};

}  // namespace OskUtils::Common
