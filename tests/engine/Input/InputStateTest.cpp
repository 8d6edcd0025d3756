/*
 * Checks how input events become the state that components read in their update: button edges,
 * touches, keys, typed text and the single pointer. Events are pushed directly, sent through the
 * test world's helpers, or played by a ScriptRunner from a parsed script, and then the world is
 * stepped. A recording component keeps one snapshot a frame, so a test can run many frames and
 * look back at particular ones. The last tests check which script lines are refused.
 */
#include <gtest/gtest.h>

#include "engine/Input/Input.h"
#include "engine/Input/InputScript.h"
#include "engine/Platform/Application.h"
#include "engine/Platform/ScriptRunner.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
using K = InputEvent::Kind;

// What the input state said at each frame, as seen by a component's update.
class Recorder : public Component {
public:
    struct Seen {
        uint64_t frame;
        bool down, held, up, escapeDown, escapeUp, present;
        int touches;
        Vector3 mouse;
    };
    std::vector<Seen> frames;
    void update() override {
        frames.push_back({Time::frameCount(), Input::getMouseButtonDown(0), Input::getMouseButton(0), Input::getMouseButtonUp(0),
                          Input::getKeyDown(KeyCode::Escape), Input::getKeyUp(KeyCode::Escape), Input::pointerPresent(),
                          Input::touchCount(), Input::mousePosition()});
    }
    const Seen& at(uint64_t frame) const {
        for (auto& s : frames)
            if (s.frame == frame) return s;
        // Returned for a frame that was not recorded. It is static so that the reference stays
        // valid, and all its values are false or zero.
        static Seen none{};
        return none;
    }
};

class InputFrames : public ::testing::Test {
protected:
    InputFrames() { rec = &t.world.createObject("rec").addComponent<Recorder>(); }
    TestWorld t;
    Recorder* rec;
};
}  // namespace

TEST_F(InputFrames, InjectedTapsAndKeysArriveOnTheRightFrames) {
    t.input.pushAtFrame(3, {K::TouchDown, {100, 200}, 0});
    t.input.pushAtFrame(4, {K::TouchUp, {100, 200}, 0});
    t.input.pushAtFrame(6, {K::KeyDown, {}, 0, KeyCode::Escape});
    t.input.pushAtFrame(8, {K::KeyUp, {}, 0, KeyCode::Escape});
    t.step(9);
    for (uint64_t f = 1; f <= 9; ++f) {
        const auto& s = rec->at(f);
        EXPECT_EQ(s.down, f == 3) << "frame " << f;
        EXPECT_EQ(s.up, f == 4) << "frame " << f;
        // Held is already false on the frame of the release, so a press in frame 3 with its
        // release in frame 4 is held for one frame.
        EXPECT_EQ(s.held, f == 3) << "frame " << f;
        // The touch still counts on the frame in which it ends and is gone on frame 5.
        EXPECT_EQ(s.touches, f == 3 || f == 4 ? 1 : 0) << "frame " << f;
        EXPECT_EQ(s.escapeDown, f == 6) << "frame " << f;
        EXPECT_EQ(s.escapeUp, f == 8) << "frame " << f;
    }
    EXPECT_EQ(rec->at(3).mouse, Vector3(100, 200, 0)) << "the touch moves the pointer";
}

TEST_F(InputFrames, ATouchAndTheDesktopMouseBothRegisterAsTouchZero) {
    // A touch whose device finger is 5, as the only finger.
    t.touchDown({10, 20}, 5);
    t.step();
    ASSERT_TRUE(Input::pointerPresent());
    // The device's finger 5 is reported as finger 0, being the only one down.
    EXPECT_EQ(Input::getPointer().fingerId, 0);
    EXPECT_EQ(Input::getPointer().phase, TouchPhase::Began);
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    t.touchMove({30, 20}, 5);
    t.step();
    EXPECT_EQ(Input::getPointer().phase, TouchPhase::Moved);
    EXPECT_EQ(Input::getPointer().position, Vector2(30, 20));
    t.touchUp({30, 20}, 5);
    t.step();
    EXPECT_EQ(Input::getPointer().phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    // The ended touch stays visible for its own frame, and one more step removes the pointer.
    t.step();
    EXPECT_FALSE(Input::pointerPresent());

    // The mouse over the window: present with no button, then pressed and released.
    t.mouseMove({300, 400});
    t.step();
    EXPECT_TRUE(Input::pointerPresent());
    // A hovering mouse is a pointer but not a touch.
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::getPointer().fingerId, 0);
    EXPECT_EQ(Input::getPointer().phase, TouchPhase::Moved);
    // No event came in for this frame, so the pointer changes from moved to stationary.
    t.step();
    EXPECT_EQ(Input::getPointer().phase, TouchPhase::Stationary);
    t.mouseDown({300, 400});
    t.step();
    EXPECT_EQ(Input::getPointer().phase, TouchPhase::Began);
    t.mouseUp({300, 400});
    t.step();
    EXPECT_EQ(Input::getPointer().phase, TouchPhase::Ended);
    // Unlike a lifted finger, a released mouse is still a pointer; it goes when it leaves the
    // window.
    t.input.push({K::MouseLeave, {}});
    t.step();
    EXPECT_FALSE(Input::pointerPresent());
}

TEST_F(InputFrames, OnAPhoneOnlyTouchesMakeAPointer) {
    Application::setPlatform(RuntimePlatform::Android);
    t.mouseMove({300, 400});
    t.step();
    EXPECT_FALSE(Input::pointerPresent());
    t.touchDown({1, 1});
    t.step();
    EXPECT_TRUE(Input::pointerPresent());
    // The platform is set for the whole process and would carry over into later tests. A failed
    // EXPECT does not leave the function, so this line is still reached.
    Application::setPlatform(RuntimePlatform::LinuxPlayer);
}

TEST_F(InputFrames, ASecondFingerDoesNotPressTheMouseButton) {
    t.touchDown({10, 10}, 0);
    t.step();
    t.touchDown({50, 50}, 1);
    t.step();
    // Both fingers count as touches, but only the first drives the mouse button and position, so
    // the press and release of the second change neither.
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_FALSE(Input::getMouseButtonDown(0));
    EXPECT_TRUE(Input::getMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(10, 10, 0));
    t.touchUp({50, 50}, 1);
    t.step();
    EXPECT_FALSE(Input::getMouseButtonUp(0));
    EXPECT_TRUE(Input::getMouseButton(0));
}

TEST_F(InputFrames, AScriptPlaysItsStepsAtFramesAndTimes) {
    int errors = 0;
    InputScript s = InputScript::parse(
        "# a bot's run\n"
        "frame 2 tap 100 100\n"
        "time 0.1 key Escape   # 0.1 s is frame 7\n"
        "frame 10 drag 0 0 30 0 3\n"
        "frame 20 text Bună\n",
        "bot.txt", errors);
    // The comment line and the trailing comment are not counted as errors.
    EXPECT_EQ(errors, 0);
    ScriptRunner runner(std::move(s), t.input, nullptr, t.world.scenes());
    std::vector<std::pair<uint64_t, Vector2>> moves;
    std::string typed;
    struct Watch : Component {
        std::function<void()> fn;
        void update() override { fn(); }
    };
    auto& w = t.world.createObject("watch").addComponent<Watch>();
    w.fn = [&] {
        // Only moves are collected, so the drag's press and release do not appear in the list.
        if (Input::touchCount() && Input::getTouch(0).phase == TouchPhase::Moved) moves.push_back({Time::frameCount(), Input::getTouch(0).position});
        // Appended every frame, so text that stayed readable for a second frame would come out
        // twice.
        typed += Input::inputString();
    };
    t.step(25);
    // A tap is a press on its frame and a release on the next, here 2 and 3; the key does the same
    // on 7 and 8.
    EXPECT_TRUE(rec->at(2).down);
    EXPECT_TRUE(rec->at(3).up);
    EXPECT_TRUE(rec->at(7).escapeDown);
    EXPECT_TRUE(rec->at(8).escapeUp);
    ASSERT_EQ(moves.size(), 3u);
    // The drag presses on frame 10, moves on 11, 12 and 13, reaching its end point on the last,
    // and releases on 14.
    EXPECT_EQ(moves[0].first, 11u);
    EXPECT_EQ(moves[2].second, Vector2(30, 0));
    EXPECT_TRUE(rec->at(14).up);
    EXPECT_EQ(typed, "Bună");
}

TEST_F(InputFrames, AScriptCanEndTheRun) {
    int errors = 0;
    ScriptRunner runner(InputScript::parse("frame 3 quit\n", "q.txt", errors), t.input, nullptr, t.world.scenes());
    // Two steps stop short of the quit in frame 3, which the next step plays.
    t.step(2);
    EXPECT_FALSE(Application::quitRequested());
    t.step();
    EXPECT_TRUE(Application::quitRequested());
}

TEST(InputScriptErrors, BadLinesNameTheFileAndLineAndAreLeftOut) {
    // Made before the parse so that it is there to catch the lines logged during it.
    ConsoleRecorder console;
    int errors = 0;
    InputScript s = InputScript::parse("frame 1 tap 1 1\n"
                                       "frame x tap 1 1\n"
                                       "frame 2 jump 1 1\n"
                                       "frame 3 key NoSuchKey\n"
                                       "frame 4 tap 1\n"
                                       "soon tap 1 1\n",
                                       "bot.txt", errors);
    // The five bad lines have a frame that is no number, an unknown action, an unknown key, a
    // missing coordinate and an unknown first word.
    EXPECT_EQ(errors, 5);
    // Only the first line is kept, and its tap makes two steps, a press and a release.
    EXPECT_EQ(s.steps().size(), 2u);
    EXPECT_EQ(console.count(LogType::Error, "bot.txt:2:"), 1);
    EXPECT_EQ(console.count(LogType::Error, "bot.txt:6:"), 1);
    // A file that cannot be loaded gives a result that tests as false.
    EXPECT_FALSE(InputScript::load("/nonexistent/script.txt"));
}

TEST(InputScriptErrors, ADragOverMoreFramesThanAMinuteIsABadLineNotBillionsOfSteps) {
    ConsoleRecorder console;
    int errors = 0;
    InputScript s = InputScript::parse("frame 1 drag 0 0 10 0 3600\n"
                                       "frame 1 drag 0 0 10 0 3601\n"
                                       "frame 1 drag 100 100 800 05 0155555500\n"
                                       "frame 1 drag 0 0 1 1 2147483647\n",
                                       "drag.txt", errors);
    // 3600 frames is the longest drag accepted; 3601 is refused, as are the two far larger counts,
    // before any of their steps are made.
    EXPECT_EQ(errors, 3);
    EXPECT_EQ(s.steps().size(), 3602u);  // down, 3600 moves, up
    EXPECT_EQ(console.count(LogType::Error, "drag.txt:2: 'drag' needs x1 y1 x2 y2 frames"), 1);
    EXPECT_EQ(console.count(LogType::Error, "drag.txt:4:"), 1);
}
