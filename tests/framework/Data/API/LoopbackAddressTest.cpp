/*
 * Checks which addresses LoopbackAddress::refusal lets through. It gives an empty string for an
 * allowed address and otherwise the reason for refusing it, so the table test looks at emptiness
 * while the second test pins the wording.
 */
#include "framework/Data/API/LoopbackAddress.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/NetworkContent.h"

using OskUtils::Data::API::LoopbackAddress;

TEST(LoopbackAddress, AllowsOnlyThisMachine) {
    struct Case {
        std::string url;
        bool allowed;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8700/api/", true},
        {"https://127.0.0.1/VERSIONS/CHECKER", true},
        {"http://127.45.6.7/", true},
        {"http://[::1]:8080/x", true},
        {"http://localhost:8700/", true},
        {"HTTP://LOCALHOST/", true},
        {"http://127.0.0.1@example.com/", false},  // the host is example.com
        {"http://example.com/?u=http://127.0.0.1/", false},
        {"http://127.0.0.1.example.com/", false},
        {"http://localhost.example.com/", false},
        {"http://localhost./", false},
        {onAnotherMachine("128.0.0.1/"), false},
        {onAnotherMachine("10.0.0.1/"), false},
        {onAnotherMachine("192.0.2.1:9/"), false},
        {onAnotherMachine("[::2]/"), false},
        {onAnotherMachine("[::ffff:192.0.2.1]/"), false},
        {onAnotherMachine("0.0.0.0/"), false},
        {"ftp://127.0.0.1/", false},
        {"file:///etc/passwd", false},
        {"127.0.0.1:8700/", false},
        {"", false},
        {"not an address", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoopbackAddress::refusal(c.url).empty(), c.allowed) << c.url << ": " << LoopbackAddress::refusal(c.url);
}

TEST(LoopbackAddress, SaysWhyAnAddressIsRefused) {
    EXPECT_EQ(LoopbackAddress::refusal(onAnotherMachine("192.0.2.1/")), "the host \"192.0.2.1\" is not a loopback address");
    EXPECT_NE(LoopbackAddress::refusal("ftp://127.0.0.1/").find("only http and https"), std::string::npos);
}
