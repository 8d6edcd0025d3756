/*
 * Plays a short film through the player and checks its events, time, pictures and errors. Most
 * tests step a test world by fixed frames, so playing times can be counted exactly in frames; the
 * last one runs against the real clock and has to wait. A test makes a player, hooks an event log
 * to it, opens a film and steps until the ready event before it relies on duration or picture.
 * Commands such as seek, play and stop are checked right after the call, without a step between.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/Core/GameObject.h"
#include "engine/Platform/Application.h"
#include "engine/Resources/Resources.h"
#include "engine/Video/VideoPlayer.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Fixed steps of this length make the two-second film last 120 frames. It also serves as the
// tolerance where a time may be one frame off.
constexpr double frame = 1.0 / 60.0;

// The test film is orange for its first second and blue for its second.
bool isOrange(VideoFrame::Rgba p) { return p.r > 200 && p.g > 100 && p.g < 160 && p.b < 80; }
// The ranges are wide because coded video shifts colours a little, yet no pixel can pass as both
// orange and blue: one needs red above 200, the other below 80.
bool isBlue(VideoFrame::Rgba p) { return p.r < 80 && p.g > 70 && p.g < 130 && p.b > 190; }
// The film has one flat colour at a time, so a single pixel tells which second is showing.
VideoFrame::Rgba middle(const VideoFrame& f) { return f.rgba(f.width / 2, f.height / 2); }

// Counts the player's events and when they came.
struct EventLog {
    // The handlers capture this log, so it must stay alive and at its address while the player can
    // still raise events. Make it before openMedia, or early events are missed.
    explicit EventLog(VideoPlayer& p) : player(p) {
        p.readyToPlay.add([this] { ++ready; readyAt = player.world().clock().frameCount(); });
        p.firstFrameReady.add([this] { ++firstFrame; });
        p.finishedPlaying.add([this] { ++finished; finishedAt = player.world().clock().frameCount(); });
        p.error.add([this](VideoError e) { errors.push_back(e); });
    }
    VideoPlayer& player;
    int ready = 0, firstFrame = 0, finished = 0;
    // Frame numbers of the latest event of each kind; a second ready overwrites the first.
    uint64_t readyAt = 0, finishedAt = 0;
    std::vector<VideoError> errors;
};

class VideoPlayerTest : public testing::Test {
protected:
    VideoPlayer& makePlayer() { return t.world.createObject("Screen").addComponent<VideoPlayer>(); }
    TestWorld t;
};

TEST_F(VideoPlayerTest, PlaysTheTwoSecondFilmToItsEndInTwoSecondsOfFrames) {
    VideoPlayer& player = makePlayer();
    EventLog log(player);
    player.openMedia("test/film2s.mp4");
    ASSERT_TRUE(t.stepUntil([&] { return log.ready > 0; }, 10));
    // The first picture is there no later than the ready event, so a test that waited for ready
    // can look at the frame.
    EXPECT_EQ(log.firstFrame, 1);
    EXPECT_NEAR(player.duration(), 2.0, frame);
    EXPECT_TRUE(player.hasSound());
    EXPECT_TRUE(player.isPlaying());

    ASSERT_TRUE(t.stepUntil([&] { return log.finished > 0; }, 400));
    // With 120 frames between the events this gives 120 / 60 = 2.0 s. One frame either way is
    // allowed, and the 1e-9 absorbs rounding when it is exactly one frame off.
    double played = double(log.finishedAt - log.readyAt) * frame;
    EXPECT_NEAR(played, 2.0, frame + 1e-9);
    EXPECT_NEAR(player.currentTime(), 2.0, frame);
    EXPECT_FALSE(player.isPlaying());
    // More frames after the end would show an event raised twice.
    t.step(10);
    EXPECT_EQ(log.finished, 1);
    EXPECT_EQ(log.ready, 1);
    EXPECT_TRUE(log.errors.empty());
    EXPECT_EQ(t.console.count(LogType::Error), 0);
    // The last picture stays.
    ASSERT_FALSE(player.frame().empty());
    EXPECT_TRUE(isBlue(middle(player.frame())));
}

TEST_F(VideoPlayerTest, ItsPictureFollowsTheWorldsFrames) {
    VideoPlayer& player = makePlayer();
    EventLog log(player);
    player.openMedia("test/film2s.mp4");
    t.stepUntil([&] { return log.ready > 0; }, 10);
    ASSERT_FALSE(player.frame().empty());
    EXPECT_EQ(player.frame().width, 320);
    EXPECT_EQ(player.frame().height, 240);
    EXPECT_TRUE(isOrange(middle(player.frame())));
    // The pictures are opaque.
    EXPECT_EQ(middle(player.frame()).a, 255);

    // Colour is checked on both sides of the change: 0.9 s is still orange, and 0.9 + 0.2 = 1.1 s
    // is blue.
    t.stepSeconds(0.9);
    EXPECT_NEAR(player.currentTime(), 0.9, frame);
    EXPECT_TRUE(isOrange(middle(player.frame())));
    t.stepSeconds(0.2);  // past the change of colour at 1 s
    EXPECT_TRUE(isBlue(middle(player.frame())));
}

TEST_F(VideoPlayerTest, PausesPlaysSeeksAndStops) {
    VideoPlayer& player = makePlayer();
    EventLog log(player);
    // The false keeps the film from starting once it is ready.
    player.openMedia("test/film2s.mp4", false);
    t.stepUntil([&] { return log.ready > 0; }, 10);
    EXPECT_FALSE(player.isPlaying());
    t.stepSeconds(0.5);
    // Compared exactly: a film that has not been started must not creep forward by even a part of
    // a frame.
    EXPECT_EQ(player.currentTime(), 0.0);

    player.play();
    t.stepSeconds(0.5);
    player.pause();
    // Where the pause falls may differ by a frame, but from then on the time must not change at
    // all.
    double at = player.currentTime();
    EXPECT_NEAR(at, 0.5, frame);
    t.stepSeconds(0.5);
    EXPECT_EQ(player.currentTime(), at);

    player.seek(1.5);
    // No step lies between the seek and these checks, so both the time and the picture have to be
    // renewed within the call.
    EXPECT_DOUBLE_EQ(player.currentTime(), 1.5);
    EXPECT_TRUE(isBlue(middle(player.frame())));
    player.play();
    // From 1.5 s there is half a second left, 30 frames, well within the limit of 60.
    ASSERT_TRUE(t.stepUntil([&] { return log.finished > 0; }, 60));

    // Play on a finished film rewinds first, and the first picture is back before the next step.
    player.play();  // from the start again
    EXPECT_TRUE(player.isPlaying());
    EXPECT_LT(player.currentTime(), frame + 1e-9);
    EXPECT_TRUE(isOrange(middle(player.frame())));
    t.stepSeconds(1.5);
    // Stop differs from pause in that it goes back to the start. It is no finish either: the count
    // below is still the one from the film's real end.
    player.stop();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.currentTime(), 0.0);
    EXPECT_TRUE(isOrange(middle(player.frame())));
    EXPECT_EQ(log.finished, 1);
}

TEST_F(VideoPlayerTest, OpensByAbsolutePathToo) {
    VideoPlayer& player = makePlayer();
    EventLog log(player);
    // The other tests name this file relative to the streaming assets; here the full path to it is
    // built.
    auto file = std::filesystem::absolute(Resources::streamingAssetsPath() / "test" / "film2s.mp4");
    player.openMedia(file.string());
    t.stepUntil([&] { return log.ready > 0; }, 10);
    EXPECT_EQ(log.ready, 1);
    EXPECT_NEAR(player.duration(), 2.0, frame);
}

// One film that cannot be played, with the error expected in the event and the name expected in
// the console line.
struct BadFilm {
    const char* path;
    VideoError error;
    const char* name;
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class VideoPlayerBadFilms : public VideoPlayerTest, public testing::WithParamInterface<BadFilm> {};

TEST_P(VideoPlayerBadFilms, RaiseTheErrorEventWithOneLineAndTheRunGoesOn) {
    const BadFilm& bad = GetParam();
    VideoPlayer& player = makePlayer();
    EventLog log(player);
    player.openMedia(bad.path);
    // Enough frames for the error to arrive, and for a repeated one to be noticed by the count of
    // exactly one.
    t.step(5);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], bad.error);
    EXPECT_STREQ(videoErrorName(log.errors[0]), bad.name);
    EXPECT_EQ(log.ready, 0);
    EXPECT_EQ(log.finished, 0);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(t.console.count(LogType::Error), 1) << testing::PrintToString(t.console.texts(LogType::Error));
    // The line has to hold the file name without its folders, so the check works for relative and
    // absolute paths alike.
    EXPECT_EQ(t.console.count(LogType::Error, std::filesystem::path(bad.path).filename().string()), 1);
    EXPECT_EQ(t.console.count(LogType::Error, bad.name), 1);

    // The same player goes on to play a good film.
    player.openMedia("test/film2s.mp4");
    // The failed open must leave nothing behind: the whole film of about 120 frames plays to its
    // end and the error count stays at one.
    EXPECT_TRUE(t.stepUntil([&] { return log.finished > 0; }, 200));
    EXPECT_EQ(log.errors.size(), 1u);
}

// The last case climbs out of the film folder with "..", and is expected to be reported just like
// a file that does not exist.
INSTANTIATE_TEST_SUITE_P(Films, VideoPlayerBadFilms,
                         testing::Values(BadFilm{"test/corrupt.mp4", VideoError::UnknownFormat, "UNKNOWN_FORMAT"},
                                         BadFilm{"test/missing.mp4", VideoError::FileNotFound, "FILE_NOT_FOUND"},
                                         BadFilm{"/nowhere/missing.mp4", VideoError::FileNotFound, "FILE_NOT_FOUND"},
                                         BadFilm{"../Resources/Test/tone.wav", VideoError::FileNotFound, "FILE_NOT_FOUND"}));

TEST_F(VideoPlayerTest, ComesFromSceneDataAndStartsByItself) {
    auto roots = t.loadSceneText(R"({"objects": [{"name": "Screen", "components": [{"type": "VideoPlayer", "fields": {
        "path": "test/film2s.mp4", "volume": 0.25}}]}]})");
    ASSERT_EQ(roots.size(), 1u);
    auto* player = roots[0]->getComponent<VideoPlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(t.console.count(LogType::Error), 0);
    EXPECT_FLOAT_EQ(player->volume(), 0.25f);
    // Nothing calls openMedia or play here; loading the scene and stepping must be enough to get
    // the film going.
    t.step(3);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_GT(player->currentTime(), 0.0);
}

TEST_F(VideoPlayerTest, DestroyedWhilePlayingRaisesNothingMore) {
    VideoPlayer& player = makePlayer();
    int events = 0;
    player.finishedPlaying.add([&] { ++events; });
    player.error.add([&](VideoError) { ++events; });
    player.openMedia("test/film2s.mp4");
    // Thirty frames are half a second, so the object is destroyed in the middle of the film.
    t.step(30);
    t.world.destroy(player.gameObject());
    // 150 frames are 2.5 s, longer than the whole film, so a finish event from a player still
    // running would have come by now. The reference to the player must not be used any more.
    t.step(150);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(t.console.count(LogType::Error), 0);
}

TEST_F(VideoPlayerTest, ClosingForgetsTheFilm) {
    VideoPlayer& player = makePlayer();
    EventLog log(player);
    player.openMedia("test/film2s.mp4");
    t.step(30);
    player.closeMedia();
    // Closing takes effect within the call; there is no step before these checks.
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(player.isPrepared());
    EXPECT_EQ(player.duration(), 0.0);
    EXPECT_TRUE(player.frame().empty());
    // Longer than the whole film, to show that closing also cancels the finish event.
    t.step(150);
    EXPECT_EQ(log.finished, 0);
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(VideoPlayerTest, OpeningAgainStartsTheFilmAfresh) {
    VideoPlayer& player = makePlayer();
    EventLog log(player);
    player.openMedia("test/film2s.mp4");
    player.openMedia("test/film2s.mp4");  // before the first was even ready
    t.step(30);
    player.openMedia("test/film2s.mp4");
    // The film was playing, yet opening it again makes the player unprepared at once, until the
    // new ready event.
    EXPECT_FALSE(player.isPrepared());
    t.step();
    // Three opens but two ready events: the first open was replaced before it could raise its own.
    EXPECT_EQ(log.ready, 2);
    EXPECT_LT(player.currentTime(), 0.1);
    ASSERT_TRUE(t.stepUntil([&] { return log.finished > 0; }, 200));
    // readyAt belongs to the last open, so a full two seconds shows that the film began at its
    // start and did not carry on from where it was.
    EXPECT_NEAR(double(log.finishedAt - log.readyAt) * frame, 2.0, frame + 1e-9);
    EXPECT_EQ(log.finished, 1);
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(VideoPlayerTest, PicturesComeAtTheSizeAskedForFromTheNextFrame) {
    VideoPlayer& player = makePlayer();
    EventLog log(player);
    player.openMedia("test/film2s.mp4");
    ASSERT_TRUE(t.stepUntil([&] { return log.ready > 0; }, 10));
    // The size is not in the film's 4:3 shape on purpose: the frame gets just the size asked for,
    // while filmWidth keeps telling the film's own.
    player.setPictureSize(100, 50);
    t.step();
    EXPECT_EQ(player.frame().width, 100);
    EXPECT_EQ(player.frame().height, 50);
    EXPECT_EQ(player.filmWidth(), 320);
    EXPECT_TRUE(isOrange(middle(player.frame())));
    // Playing on past the change of colour shows that later pictures keep the new size and are
    // still renewed.
    t.stepSeconds(1.2);
    EXPECT_EQ(player.frame().width, 100);
    EXPECT_TRUE(isBlue(middle(player.frame())));

    player.setPictureSize(0, 0);  // the film's own again
    t.step();
    EXPECT_EQ(player.frame().width, 320);
    EXPECT_EQ(player.frame().height, 240);
    ASSERT_TRUE(t.stepUntil([&] { return log.finished > 0; }, 200));
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(VideoPlayerTest, VolumeIsKeptWithinZeroAndOne) {
    VideoPlayer& player = makePlayer();
    // Values beyond the range are pulled to its nearest end, and this works before any film is
    // open.
    player.setVolume(3);
    EXPECT_EQ(player.volume(), 1.0f);
    player.setVolume(-1);
    EXPECT_EQ(player.volume(), 0.0f);
    player.openMedia("test/film2s.mp4");
    // Set between the open and the ready event, a volume must be kept as well.
    player.setVolume(0.5f);
    EXPECT_EQ(player.volume(), 0.5f);
}

}  // namespace

namespace {

// With a clock that follows the wall, the film plays in real time, timed by its sound.
TEST(VideoPlayerInRealTime, PlaysSeeksAndFinishes) {
    World world(WorldOptions{false});
    ConsoleRecorder console;
    // This test has a plain world, not the TestWorld of the others, so it sets the content folder
    // and headless mode itself, before the film is opened.
    Resources::setContentRoot(OSK_CONTENT_DIR);
    Application::setHeadless(true);
    auto& player = world.createObject("Screen").addComponent<VideoPlayer>();
    int ready = 0, firstFrame = 0, finished = 0;
    player.readyToPlay.add([&] { ++ready; });
    player.firstFrameReady.add([&] { ++firstFrame; });
    player.finishedPlaying.add([&] { ++finished; });
    player.openMedia("test/film2s.mp4", false);

    // Waits by wall time, since the number of steps until an event is not fixed here. The final
    // call of pred turns a timeout into false, and the short sleep keeps the loop from spinning.
    auto stepUntil = [&](auto pred) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!pred() && std::chrono::steady_clock::now() < end) {
            world.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return pred();
    };
    // Waits for both events, as they need not come in the same step.
    ASSERT_TRUE(stepUntil([&] { return ready == 1 && firstFrame == 1; }));
    EXPECT_NEAR(player.duration(), 2.0, 1.0 / 60);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(isOrange(middle(player.frame())));

    // Leaves 0.4 s of film to play in real time, which keeps the test short.
    player.seek(1.6);
    player.play();
    EXPECT_TRUE(player.isPlaying());
    ASSERT_TRUE(stepUntil([&] { return finished == 1; }));
    EXPECT_FALSE(player.isPlaying());
    // The tolerance is wider than a frame because real time is less even than fixed steps.
    EXPECT_NEAR(player.currentTime(), 2.0, 0.1);
    EXPECT_TRUE(isBlue(middle(player.frame())));
    EXPECT_EQ(console.count(LogType::Error), 0);
}

}  // namespace
