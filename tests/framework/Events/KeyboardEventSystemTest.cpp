/*
 * Feeds key presses into a world and checks which events the keyboard system raises in each frame,
 * for monitored keys and for aliases that drive another key. The fixture hangs one handler on the
 * system and collects events as "TYPE Key"; a test queues key changes, then frame() steps once and
 * returns what was heard. The system is a single instance on an object of its own in the world,
 * and reset destroys it, so references to it don't survive that call.
 */
#include <gtest/gtest.h>

#include "engine/Input/KeyCode.h"
#include "framework/Common/Exceptions.h"
#include "framework/Events/KeyboardEventSystem.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace OskUtils::Events;

namespace {

class Keyboard : public ::testing::Test {
protected:
    Keyboard() {
        keys.KeyBoardEvent.add([this](KeyboardEventType type, KeyCode key) { heard.push_back(text(type) + " " + keyCodeName(key)); });
    }

    static std::string text(KeyboardEventType t) {
        switch (t) {
            case KeyboardEventType::UP: return "UP";
            case KeyboardEventType::DOWN: return "DOWN";
            case KeyboardEventType::PRESSED: return "PRESSED";
        }
        return "?";
    }
    // Clears before the step, so the result holds just this frame's events, in the order they were
    // raised.
    std::vector<std::string> frame() {
        heard.clear();
        tw.step();
        return heard;
    }

    // The members are set up in this order: the world has to exist before getInstance puts the
    // system's object into it.
    TestWorld tw;
    KeyboardEventSystem& keys = KeyboardEventSystem::getInstance();
    std::vector<std::string> heard;
};

using Heard = std::vector<std::string>;

}  // namespace

TEST_F(Keyboard, RaisesDownPressedAndUpForAMonitoredKey) {
    keys.addKey(std::vector<KeyCode>{KeyCode::Escape, KeyCode::Return});
    tw.keyDown(KeyCode::Escape);
    EXPECT_EQ(frame(), (Heard{"DOWN Escape", "PRESSED Escape"}));
    EXPECT_TRUE(keys.isPressed(KeyCode::Escape));
    EXPECT_EQ(frame(), (Heard{"PRESSED Escape"}));
    tw.keyUp(KeyCode::Escape);
    EXPECT_EQ(frame(), (Heard{"UP Escape"}));
    EXPECT_FALSE(keys.isPressed(KeyCode::Escape));

    // Pressed and released between two steps: both edges are reported, but no PRESSED, since the
    // key is no longer down.
    tw.keyDown(KeyCode::Return);
    tw.keyUp(KeyCode::Return);
    EXPECT_EQ(frame(), (Heard{"DOWN Return", "UP Return"}));
}

TEST_F(Keyboard, IgnoresKeysItDoesNotMonitor) {
    keys.addKey(KeyCode::Escape);
    tw.keyDown(KeyCode::A);
    EXPECT_EQ(frame(), Heard{});
    EXPECT_FALSE(keys.isPressed(KeyCode::A));
    // The warning comes from the isPressed question, not from the key press, and the answer is
    // false.
    EXPECT_EQ(tw.console.count(LogType::Warning, "You are trying to check that status of:A but this key is not being monitored!"), 1);

    keys.removeKey(KeyCode::Escape);
    tw.keyDown(KeyCode::Escape);
    EXPECT_EQ(frame(), Heard{});
}

TEST_F(Keyboard, RefusesToMonitorAKeyTwice) {
    keys.addKey(KeyCode::Space);
    EXPECT_THROW(keys.addKey(KeyCode::Space), OskUtils::Common::ArgumentException);
}

TEST_F(Keyboard, AllKeysAreEveryKeyTheEngineNames) {
    // Monitored beforehand to show that addAllKeys accepts a key already in the list, where a
    // second addKey throws.
    keys.addKey(KeyCode::Escape);
    keys.addAllKeys();
    for (KeyCode k : {KeyCode::Escape, KeyCode::Return, KeyCode::UpArrow, KeyCode::LeftArrow, KeyCode::A, KeyCode::Alpha9, KeyCode::F12})
        EXPECT_TRUE(keys.isMonitored(k)) << keyCodeName(k);
    EXPECT_FALSE(keys.isMonitored(KeyCode::None));
    tw.keyDown(KeyCode::Z);
    EXPECT_EQ(frame(), (Heard{"DOWN Z", "PRESSED Z"}));
}

TEST_F(Keyboard, AnAliasOfAMonitoredKeyWarnsAndStillDrivesTheMappedKey) {
    keys.addKey(std::vector<KeyCode>{KeyCode::A, KeyCode::B});
    // A becomes an alias that drives B. A is monitored itself, which brings the warning, but the
    // mapping is recorded all the same.
    keys.addMap(KeyCode::A, KeyCode::B);
    EXPECT_EQ(tw.console.count(LogType::Warning, "Mapping unsuccessfull, original key is akready monitored."), 1);

    tw.keyDown(KeyCode::A);
    // One press of A is reported twice, first as the monitored key and then as B through the
    // alias.
    EXPECT_EQ(frame(), (Heard{"DOWN A", "PRESSED A", "DOWN B", "PRESSED B"}));
    EXPECT_EQ(frame(), (Heard{"PRESSED A", "PRESSED B"}));
    EXPECT_TRUE(keys.isPressed(KeyCode::A));  // B's state
    EXPECT_TRUE(keys.isPressed(KeyCode::B));

    tw.keyUp(KeyCode::A);
    tw.keyDown(KeyCode::B);
    // B gets input from two sides in one frame: its own key goes down, then the released alias A
    // sends UP for it. The last report decides the state that isPressed returns.
    EXPECT_EQ(frame(), (Heard{"UP A", "DOWN B", "PRESSED B", "UP B"}));
    EXPECT_FALSE(keys.isPressed(KeyCode::A));  // the alias reported B released last
}

namespace {
// Which sides of the mapping X to B are monitored beforehand, the warnings expected for each side,
// and whether X then drives B.
struct MapCase {
    bool originalMonitored, mappedMonitored;
    int originalWarnings, mappedWarnings;
    bool recorded;
};
class AddMap : public Keyboard, public testing::WithParamInterface<MapCase> {};
}  // namespace

TEST_P(AddMap, WarnsAboutEachUnmonitoredSideAndRecordsOnlyWithTheMappedKeyMonitored) {
    if (GetParam().originalMonitored) keys.addKey(KeyCode::X);
    if (GetParam().mappedMonitored) keys.addKey(KeyCode::B);
    keys.addMap(KeyCode::X, KeyCode::B);
    EXPECT_EQ(tw.console.count(LogType::Warning, "original key is akready monitored."), GetParam().originalWarnings);
    EXPECT_EQ(tw.console.count(LogType::Warning, "Mapping unsuccessfull, mapped key is not monitored"), GetParam().mappedWarnings);

    tw.keyDown(KeyCode::X);
    heard.clear();
    tw.step();
    // Looks for B's event alone, because X reports its own press too when it is monitored.
    bool bHeard = std::find(heard.begin(), heard.end(), "DOWN B") != heard.end();
    EXPECT_EQ(bHeard, GetParam().recorded);
}

// A monitored original key warns but is still recorded; an unmonitored mapped key warns and
// prevents the recording. In the last case both warnings come and X doesn't drive B.
INSTANTIATE_TEST_SUITE_P(Sides, AddMap,
                         testing::Values(MapCase{false, true, 0, 0, true}, MapCase{false, false, 0, 1, false},
                                         MapCase{true, true, 1, 0, true}, MapCase{true, false, 1, 1, false}));

TEST_F(Keyboard, RemovingAnAliasOrItsMappedKeyEndsTheAlias) {
    keys.addKey(std::vector<KeyCode>{KeyCode::B, KeyCode::C});
    keys.addMap(KeyCode::X, KeyCode::B);
    keys.addMap(KeyCode::Y, KeyCode::C);
    // removeMap is given the mapped key B, not the alias X. Removing the key C below takes its
    // alias Y along without a removeMap.
    keys.removeMap(KeyCode::B);
    keys.removeKey(KeyCode::C);
    tw.keyDown(KeyCode::X);
    tw.keyDown(KeyCode::Y);
    EXPECT_EQ(frame(), Heard{});
}

TEST_F(Keyboard, LivesOnItsOwnObjectAndResetDestroysItAtOnce) {
    EXPECT_EQ(keys.gameObject().name(), "KEYBOARD_EVENT_SYSTEM");
    EXPECT_EQ(&KeyboardEventSystem::getInstance(), &keys);
    keys.addKey(KeyCode::Escape);
    // From here on keys refers to a destroyed object, so the test goes on with fresh only. No step
    // is needed before the object is gone.
    KeyboardEventSystem::reset();
    EXPECT_EQ(tw.find("KEYBOARD_EVENT_SYSTEM"), nullptr);

    KeyboardEventSystem& fresh = KeyboardEventSystem::getInstance();
    EXPECT_FALSE(fresh.isMonitored(KeyCode::Escape));
    // The new instance starts without handlers, so the fixture's handler is gone too and would
    // have to be added again.
    EXPECT_TRUE(fresh.KeyBoardEvent.empty());
}

TEST_F(Keyboard, AHandlerMayResetTheSystemInTheMiddleOfAFrame) {
    keys.addKey(std::vector<KeyCode>{KeyCode::Escape, KeyCode::Return});
    keys.KeyBoardEvent.add([](KeyboardEventType, KeyCode) { KeyboardEventSystem::reset(); });
    tw.keyDown(KeyCode::Escape);
    tw.keyDown(KeyCode::Return);
    // The fixture's handler notes the first event, then the second handler destroys the system.
    // Neither Escape's PRESSED nor any event of Return follows, even though Return was pressed in
    // the same frame.
    EXPECT_EQ(frame(), (Heard{"DOWN Escape"}));
}
