#pragma once
#include <gtest/gtest.h>

#include <string>

// A test name from the words that describe a case: "a number too large" becomes
// "ANumberTooLarge". It stays the same from one build and one listing to the next.
std::string caseName(const std::string& words);

// For INSTANTIATE_TEST_SUITE_P: each case is named after its field `Field`.
template <auto Field>
struct NameFrom {
    template <class P>
    std::string operator()(const testing::TestParamInfo<P>& info) const {
        return caseName(info.param.*Field);
    }
};
