/*
 * Checks the way from the server's JSON to a ServerVersion and back, and the envelope that
 * APIResponse reads around it. The converter tolerates missing or unreadable members by leaving
 * them empty and lets IsValid judge the result, whereas the envelope parser throws on text that
 * does not have its form.
 */
#include "framework/Data/API/ServerVersionConverter.h"

#include <gtest/gtest.h>

#include "framework/Data/API/APIResponse.h"

using namespace OskUtils::Data::API;
using nlohmann::json;

TEST(ServerVersionConverter, ReadsEachMemberOrLeavesItEmpty) {
    struct Case {
        json data;
        const char* version;  // nullptr: none
        const char* url;      // nullptr: none
        int64_t size;
        bool valid;
    };
    // Member names are accepted capitalised or in lower case. An unreadable version is dropped
    // without losing the other members, and an entry is valid only with a version, a URL and a
    // size above zero.
    const Case cases[] = {
        {{{"Version", "1.2.3.4"}, {"URL", "http://127.0.0.1/u.zip"}, {"Size", 1234}}, "1.2.3.4", "http://127.0.0.1/u.zip", 1234, true},
        {{{"version", "2.0"}, {"url", "u"}, {"size", 5}}, "2.0", "u", 5, true},
        {{{"Version", "UNKNOWN"}, {"URL", "u"}, {"Size", 5}}, nullptr, "u", 5, false},
        {{{"Version", ""}, {"URL", "u"}, {"Size", 5}}, nullptr, "u", 5, false},
        {{{"Version", "one.two"}, {"URL", "u"}, {"Size", 5}}, nullptr, "u", 5, false},
        {{{"Version", "1.2"}, {"URL", "u"}}, "1.2", "u", 0, false},
        {{{"Version", "1.2"}, {"Size", 5}}, "1.2", nullptr, 5, false},
        {{{"Version", "1.2"}, {"URL", "u"}, {"Size", 0}}, "1.2", "u", 0, false},
        {json::object(), nullptr, nullptr, 0, false},
    };
    for (const Case& c : cases) {
        ServerVersion v = ServerVersionConverter::Read(c.data);
        SCOPED_TRACE(c.data.dump());
        EXPECT_EQ(v.Version ? v.Version->toString() : "<none>", c.version ? c.version : "<none>");
        EXPECT_EQ(v.URL.value_or("<none>"), c.url ? c.url : "<none>");
        EXPECT_EQ(v.Size, c.size);
        EXPECT_EQ(v.IsValid(), c.valid);
    }
}

TEST(ServerVersionConverter, WritesMemberByMemberAndReadsItBack) {
    ServerVersion v{VersionNumber::parse("1.2.3"), "http://127.0.0.1/p.zip", 99, "ab12"};
    json written = ServerVersionConverter::Write(v);
    EXPECT_EQ(written, (json{{"Version", "1.2.3"}, {"URL", "http://127.0.0.1/p.zip"}, {"Size", 99}, {"SHA256", "ab12"}}));
    ServerVersion back = ServerVersionConverter::Read(written);
    EXPECT_EQ(back.Version, v.Version);
    EXPECT_EQ(back.URL, v.URL);
    EXPECT_EQ(back.SHA256, v.SHA256);
    // An empty version and URL are written as null, but an empty SHA256 is left out altogether.
    EXPECT_EQ(ServerVersionConverter::Write(ServerVersion{}), (json{{"Version", nullptr}, {"URL", nullptr}, {"Size", 0}}));
}

TEST(APIResponse, ReadsTheEnvelopeAndRefusesWhatIsNotOne) {
    auto ok = APIResponse<ServerVersion>::Parse(R"({"status": 0, "message": "fine", "data": {"Version": "1.0"}})");
    EXPECT_EQ(ok.Status, APIStatus::OK);
    EXPECT_EQ(ok.Message, "fine");
    ASSERT_TRUE(ok.Data);
    EXPECT_EQ(ok.Data->Version->toString(), "1.0");
    // The status may be a number or a name, and null data leaves Data empty instead of failing.
    auto failed = APIResponse<ServerVersion>::Parse(R"({"Status": "ERROR", "Message": "no such product", "Data": null})");
    EXPECT_EQ(failed.Status, APIStatus::ERROR);
    EXPECT_FALSE(failed.Data);
    // Besides text that is no JSON object, an unknown status number and a message that is not a
    // string must throw.
    for (const char* bad : {"", "<html>", "[1,2]", R"({"Status": 7})", R"({"Status": 0, "Message": 5})"})
        EXPECT_ANY_THROW(APIResponse<ServerVersion>::Parse(bad)) << bad;
}
