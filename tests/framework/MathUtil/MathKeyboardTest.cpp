/*
 * Checks how the keyboard turns mouse events on its key objects into MathKeyPressed calls. The
 * fixture sends events straight to a key, and a listener records type, value and key name for
 * comparison. One test goes through the screen instead, with a camera and a tap.
 */
#include "framework/MathUtil/MathKeyboard.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "tests/framework/MathUtil/KeyboardFixture.h"

using namespace OskUtils::MathUtil;
using OskUtils::Events::MouseEventType;

namespace {
struct MathKeys : ::testing::Test, KeyboardFixture {
    std::vector<std::tuple<MathKeyType, int, std::string>> pressed;
    MathKeys() {
        // The keyboard must exist before the listener can be added, and Add is assigned so that
        // its presses are reported too.
        build(2, true);
        keyboard().MathKeyPressed.add([this](MathKeyType type, int value, engine::GameObject* key) {
            pressed.emplace_back(type, value, key ? key->name() : "");
        });
    }
};
}  // namespace

TEST_F(MathKeys, ADigitKeyRaisesNumberWithItsIndexAndTheOthersTheirTypeWithMinusOne) {
    type(7);
    type(0);
    send("Eq");
    send("Del");
    send("Add");
    using T = MathKeyType;
    EXPECT_EQ(pressed, (std::vector<std::tuple<T, int, std::string>>{
                           {T::NUMBER, 7, "K7"}, {T::NUMBER, 0, "K0"}, {T::EQUAL, -1, "Eq"}, {T::DELETE, -1, "Del"}, {T::ADD, -1, "Add"}}));
}

TEST_F(MathKeys, OnlyAClickCountsAsAPress) {
    // K3 stands for the digit keys and Eq for the special ones.
    for (MouseEventType type : {MouseEventType::DOWN, MouseEventType::UP, MouseEventType::DOUBLE_CLICK, MouseEventType::ENTER}) {
        send("K3", type);
        send("Eq", type);
    }
    EXPECT_TRUE(pressed.empty());
}

TEST_F(MathKeys, ListsItsSixSpecialKeysWithTheUnsetOnesEmpty) {
    // The places are fixed: an unset key leaves an empty entry and does not move the later ones,
    // so equal stays at index 5.
    const auto& special = keyboard().specialKeys;
    ASSERT_EQ(special.size(), 6u);
    EXPECT_EQ(special[0].get(), t.find("Keys/Del"));
    EXPECT_EQ(special[1].get(), t.find("Keys/Add"));
    EXPECT_FALSE(special[2]) << "no subtraction key";
    EXPECT_EQ(special[5].get(), t.find("Keys/Eq"));
}

TEST_F(MathKeys, ATapOnAKeyOnTheScreenTypesIt) {
    t.loadSceneText(R"({"objects": [{"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]}]})");
    // The keys are declared without positions, so this one is moved away from the rest to be hit
    // alone.
    t.find("Keys/K4")->transform().setPosition({2, 1, 0});
    // The tap lands 200 pixels right of and 100 above (960, 540), the middle of a 1920 x 1080
    // screen.
    t.tap({960 + 200, 540 + 100});
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed[0], std::make_tuple(MathKeyType::NUMBER, 4, std::string("K4")));
}
