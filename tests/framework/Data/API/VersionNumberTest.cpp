/*
 * Checks which texts VersionNumber::parse accepts and how the results are ordered and written
 * back.
 */
#include "framework/Data/API/VersionNumber.h"

#include <gtest/gtest.h>

using OskUtils::Data::API::VersionNumber;

TEST(VersionNumber, ReadsTwoToFourNonNegativeNumbers) {
    struct Case {
        const char* text;
        const char* read;  // nullptr: not a version
    };
    // Nothing around the numbers is tolerated, not even a trailing space, and 99999999999 is
    // refused because it does not fit a 32-bit int.
    const Case cases[] = {{"1.2", "1.2"},         {"1.2.3", "1.2.3"}, {"1.0.0.0", "1.0.0.0"}, {"10.20.30.40", "10.20.30.40"},
                          {"1", nullptr},         {"1.2.3.4.5", nullptr}, {"1.-2", nullptr}, {"1..2", nullptr},
                          {"1.2.", nullptr},      {"v1.2", nullptr},  {"1.2 ", nullptr},  {"", nullptr},
                          {"UNKNOWN", nullptr},   {"1.99999999999", nullptr}};
    for (const Case& c : cases) {
        auto v = VersionNumber::parse(c.text);
        if (c.read) {
            // ASSERT ends the test here, since the next line would read an empty optional.
            ASSERT_TRUE(v) << c.text;
            EXPECT_EQ(v->toString(), c.read);
        } else {
            EXPECT_FALSE(v) << c.text;
        }
    }
}

TEST(VersionNumber, OrdersPartByPartWithAbsentPartsFirst) {
    auto v = [](const char* t) { return *VersionNumber::parse(t); };
    EXPECT_LT(v("1.0.0.0"), v("1.0.0.1"));
    // Parts compare as numbers, so 9 comes before 10, and below, a missing part comes before a
    // zero.
    EXPECT_LT(v("1.9"), v("1.10"));
    EXPECT_LT(v("1.2"), v("1.2.0"));
    EXPECT_GT(v("2.0"), v("1.99.99.99"));
    EXPECT_EQ(v("3.4.5"), v("3.4.5"));
}
