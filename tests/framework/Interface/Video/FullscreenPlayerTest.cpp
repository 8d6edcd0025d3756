/*
 * Plays real short films in a simulated world and checks the whole life of the video player:
 * opening, controls, seeking, temporary copies, errors and the scene that follows. A film is
 * described by a Film, which is left as the pending record before the scene loads; the player
 * takes it from there and reports to its navigator when it ends or a control is used. Most input
 * tests swap in a recording navigator, so the scene stays open and the calls can be compared.
 * Input counts only after the navigation complete event, which the tests send themselves.
 */
#include "framework/Interface/Video/FullscreenPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Platform/Application.h"
#include "engine/Platform/Screen.h"
#include "engine/UI/RectTransform.h"
#include "engine/Scene/ComponentRegistry.h"
#include "framework/Interface/Events/NavigationEventSystem.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "tests/framework/Interface/Video/QuickLoadingScreen.h"
#include "tests/support/MemorySettings.h"
#include "tests/framework/Interface/Video/RecordingVideoNavigator.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/TestWorld.h"

REGISTER_COMPONENT(RecordingVideoNavigator);
REGISTER_COMPONENT(QuickLoadingScreen);

using namespace OskUtils::Interface::Video;
using OskUtils::Interface::Navigation::Navigator;
using OskUtils::Interface::Events::NavigationEventSystem;
using engine::LogType;
namespace fs = std::filesystem;

namespace {
constexpr const char* NO_CONFIG = "No MovieConfig was found, it was either already consumed, or never created!";

// The defaults describe a skippable two-second film with controls, so a test sets only the fields
// it is about.
struct Film {
    std::string movie = "test/film2s.mp4";
    std::string target = "Next", prev = "Prev";
    bool skipable = true, loadingScreen = false, controls = true, restartAndContinue = false;
    MovieConfig::MovieType type = MovieConfig::MovieType::NORMAL;
    bool hideBack = false;
    void leave() const {
        // The fixed false is the action list flag, so the default navigator goes by target and
        // prev and needs no chapter.
        MovieConfig::Create(movie, target, prev, skipable, loadingScreen, controls, restartAndContinue, false, type, hideBack);
    }
};

struct PlayerWorld : ::testing::Test {
    // Before the world, so that the world's player never outlives the settings it reads.
    MemorySettings settings;
    TestWorld t{OSK_TEST_DIR "/framework/Interface/Video/content"};

    PlayerWorld() {
        // A static flag outlives a single test, so it is set again for each one.
        FullscreenPlayer::isDebug = false;
    }
    std::string scene() const { return t.world.activeScene().name(); }
    FullscreenPlayer* player() const { return t.world.findObjectOfType<FullscreenPlayer>(); }
    // Loads the video scene with our settings (and, optionally, a recording navigator),
    // then runs its first frame.
    FullscreenPlayer& open(const Film& film, RecordingVideoNavigator** recorder = nullptr) {
        // The record has to be pending before the scene loads; a scene loaded without one logs an
        // error and goes to Interface.
        film.leave();
        t.loadScene("VideoPlayer");
        FullscreenPlayer* p = player();
        p->settings = &settings;
        if (recorder) {
            *recorder = &p->gameObject().addComponent<RecordingVideoNavigator>();
            // Replaced before the step, so that the first frame already runs with the recorder and
            // no real scene change can follow.
            p->navigator = *recorder;
        }
        t.step();
        return *p;
    }
    // Real time too: a temporary copy is made on a thread of its own.
    bool playing(FullscreenPlayer& p) {
        // The media player may still be null while the film is being opened, so it is checked
        // first. The wait is limited to 10 seconds and returns false if playback has not begun by
        // then.
        return t.stepUntilWithin([&] { return p.mediaPlayer && p.mediaPlayer->isPlaying(); }, 10.0);
    }
    static bool visible(engine::Component* c) { return c->gameObject().activeSelf(); }
    // Stands in for the end of a scene change. The tests load the scene directly, so without this
    // event the player goes on ignoring keys and clicks.
    void completeNavigation() {
        NavigationEventSystem::getInstance().dispatchNavivigationCompleteEvent(
            OskUtils::Interface::Events::makeNavigationEvent(OskUtils::Interface::Events::EventType::COMPLETE,
                                                             OskUtils::Interface::Events::NavigationTargetType::MOVIE));
    }
    int tempFiles() const {
        int n = 0;
        // With a start position of 0, rfind matches only at the beginning of the name, so this
        // adds 1 for a name that starts with osk_tmp and 0 for another.
        for (auto& e : fs::directory_iterator(t.dataDir)) n += e.path().filename().string().rfind("osk_tmp", 0) == 0;
        return n;
    }
};
}  // namespace

TEST_F(PlayerWorld, WithoutAPendingRecordItReturnsToInterfaceWithTheErrorLine) {
    t.loadScene("VideoPlayer");
    ASSERT_TRUE(t.stepUntil([&] { return scene() == "Interface"; }));
    EXPECT_EQ(t.console.count(LogType::Error, NO_CONFIG), 1);
}

TEST_F(PlayerWorld, AFilmPlaysToItsEndThenTheTargetSceneOpens) {
    FullscreenPlayer& p = open(Film{});
    ASSERT_TRUE(playing(p));
    EXPECT_EQ(p.display->color, engine::Color::white());
    // The bar is scaled in seconds, so its upper end is the length of the film, about 2.
    EXPECT_NEAR(p.seekBar->maxValue(), 2.0, 0.1);
    EXPECT_FLOAT_EQ(p.mediaPlayer->volume(), 0.5f) << "the stored movie volume";
    EXPECT_TRUE(p.sceneInitMonitor->IsInitDone);
    ASSERT_TRUE(t.stepUntil([&] { return scene() == "Next"; }, 400));
}

struct BrokenFilm {
    const char* name;
    const char* movie;
    const char* line;
};
// The fixture already derives from Test, so WithParamInterface is enough to add GetParam to it.
class PlayerWithBrokenFilm : public PlayerWorld, public ::testing::WithParamInterface<BrokenFilm> {};

TEST_P(PlayerWithBrokenFilm, ReturnsToInterfaceWithTheErrorLine) {
    Film film;
    film.movie = GetParam().movie;
    open(film);
    // The default target is Next, so reaching Interface shows that a failed film does not take the
    // normal way out.
    ASSERT_TRUE(t.stepUntil([&] { return scene() == "Interface"; }, 300));
    EXPECT_EQ(t.console.count(LogType::Error, GetParam().line), 1);
}

INSTANTIATE_TEST_SUITE_P(MissingAndCorrupt, PlayerWithBrokenFilm,
                         ::testing::Values(BrokenFilm{"Missing", "test/absent.mp4", "Error playing video:FILE_NOT_FOUND"},
                                           BrokenFilm{"Corrupt", "test/corrupt.mp4", "Error playing video:UNKNOWN_FORMAT"}),
                         [](const ::testing::TestParamInfo<BrokenFilm>& info) { return std::string(info.param.name); });

TEST_F(PlayerWorld, EscapeAndReturnEndASkippableFilmOnceAndOnlyAfterTheSceneIsShown) {
    RecordingVideoNavigator* nav = nullptr;
    FullscreenPlayer& p = open(Film{}, &nav);
    ASSERT_TRUE(playing(p));
    t.pressKey(engine::KeyCode::Escape);
    EXPECT_TRUE(nav->calls.empty()) << "before the navigation completed";
    completeNavigation();
    // Escape ends the film and clears canClick, so the Return that follows adds no second call.
    t.pressKey(engine::KeyCode::Escape);
    t.pressKey(engine::KeyCode::Return);
    EXPECT_EQ(nav->calls, std::vector<std::string>{"videoDone"});
    EXPECT_FALSE(p.canClick);
}

TEST_F(PlayerWorld, ReturnEndsASkippableFilm) {
    RecordingVideoNavigator* nav = nullptr;
    FullscreenPlayer& p = open(Film{}, &nav);
    ASSERT_TRUE(playing(p));
    completeNavigation();
    t.pressKey(engine::KeyCode::Return);
    EXPECT_EQ(nav->calls, std::vector<std::string>{"videoDone"});
}

TEST_F(PlayerWorld, KeysNeverEndAFilmThatIsNotSkippable) {
    RecordingVideoNavigator* nav = nullptr;
    Film film;
    film.skipable = false;
    FullscreenPlayer& p = open(film, &nav);
    ASSERT_TRUE(playing(p));
    completeNavigation();
    t.pressKey(engine::KeyCode::Escape);
    t.pressKey(engine::KeyCode::Return);
    EXPECT_TRUE(nav->calls.empty());
    // The skip button is hidden by the same setting that makes the keys do nothing.
    EXPECT_FALSE(visible(player()->skipButton.get()));
}

TEST_F(PlayerWorld, RestartAndContinueHideBackAndSkipEvenForASkippableFilm) {
    Film film;
    // The film stays skippable by default, so it is this flag alone that takes the skip button
    // away.
    film.restartAndContinue = true;
    open(film);
    EXPECT_FALSE(visible(player()->backButton.get()));
    EXPECT_FALSE(visible(player()->skipButton.get()));
    EXPECT_TRUE(visible(player()->continueButton.get()));
    EXPECT_TRUE(visible(player()->restartButton.get()));
}

TEST_F(PlayerWorld, WithoutRestartAndContinueBackAndSkipShowUnlessTheRecordHidesBack) {
    Film film;
    // Hides only the back button; skip stays, which shows that the two are decided separately.
    film.hideBack = true;
    open(film);
    EXPECT_FALSE(visible(player()->backButton.get()));
    EXPECT_TRUE(visible(player()->skipButton.get()));
    EXPECT_FALSE(visible(player()->continueButton.get()));
    EXPECT_FALSE(visible(player()->restartButton.get()));
}

TEST_F(PlayerWorld, OneHandOverAtATime) {
    RecordingVideoNavigator* nav = nullptr;
    Film film;
    film.restartAndContinue = true;
    open(film, &nav);
    completeNavigation();
    t.find("Canvas/Continue")->getComponent<engine::Button>()->press();
    // Continue has already handed over, so this press is dropped. Without that guard the navigator
    // would be asked for two different scenes.
    t.find("Canvas/Restart")->getComponent<engine::Button>()->press();
    EXPECT_EQ(nav->calls, std::vector<std::string>{"doContinue"});
}

TEST_F(PlayerWorld, BackAndSkipClicksGoToTheNavigator) {
    RecordingVideoNavigator* nav = nullptr;
    open(Film{}, &nav);
    completeNavigation();
    t.find("Skip")->getComponent<OskUtils::Events::MouseEventSystem>()->dispatchMouse(OskUtils::Events::MouseEventType::CLICK);
    EXPECT_EQ(nav->calls, std::vector<std::string>{"doSkip"});
    // The first click cleared this flag, and the recording navigator did not leave the scene. It
    // is set by hand so that the second click can be tried in the same scene.
    player()->canClick = true;
    t.find("Back")->getComponent<OskUtils::Events::MouseEventSystem>()->dispatchMouse(OskUtils::Events::MouseEventType::CLICK);
    EXPECT_EQ(nav->calls, (std::vector<std::string>{"doSkip", "goBack"}));
}

TEST_F(PlayerWorld, DraggingTheSeekBarPausesAndFollowsItAndReleasingResumes) {
    RecordingVideoNavigator* nav = nullptr;
    FullscreenPlayer& p = open(Film{}, &nav);
    ASSERT_TRUE(playing(p));
    completeNavigation();
    float w = float(engine::Screen::width()), h = float(engine::Screen::height());
    // Presses on the right part of the bar. On a film of two seconds that has to give a time
    // beyond the middle, 1.0.
    t.mouseDown({w * 0.75f, h * 0.25f});
    t.step();
    t.step();
    ASSERT_TRUE(p.seeking);
    EXPECT_FALSE(p.mediaPlayer->isPlaying());
    float grabbed = p.seekBar->value();
    EXPECT_GT(grabbed, 1.0f);
    // Film and bar are compared with each other rather than with a fixed time, because the exact
    // value depends on how the bar is laid out.
    EXPECT_NEAR(p.mediaPlayer->currentTime(), grabbed, 0.05);
    t.mouseMove({w * 0.25f, h * 0.25f});
    t.step();
    t.step();
    EXPECT_LT(p.seekBar->value(), 1.0f);
    EXPECT_NEAR(p.mediaPlayer->currentTime(), p.seekBar->value(), 0.05) << "the film follows the bar";
    t.mouseUp({w * 0.25f, h * 0.25f});
    t.step();
    EXPECT_FALSE(p.seeking);
    EXPECT_TRUE(p.mediaPlayer->isPlaying());
    // The film resumed at the released position in the first half. Had it gone on from the place
    // first grabbed, the time would be above 1.0.
    EXPECT_LT(p.mediaPlayer->currentTime(), 1.0) << "from the new time";
    EXPECT_EQ(t.console.count(LogType::Log, "should start seeking!"), 1);
    EXPECT_EQ(t.console.count(LogType::Log, "should stop seeking!"), 1);
}

TEST_F(PlayerWorld, APressThatBeganBeforeTheSceneWasShownDoesNotReachItsControls) {
    FullscreenPlayer& p = open(Film{});
    ASSERT_TRUE(playing(p));
    // The centre of the button is worked out from its rectangle on screen, so the test holds if
    // the layout moves.
    engine::Rect r = t.find("Canvas/Frame/Pause")->getComponent<engine::RectTransform>()->screenRect();
    engine::Vector2 pause{r.x + r.width / 2, r.y + r.height / 2};
    t.mouseDown(pause);
    t.step();
    p.Pause();  // so that a tap that got through would show as a change
    p.Play();
    t.tap(pause);
    EXPECT_TRUE(p.mediaPlayer->isPlaying()) << "a tap while the loading screen uncovers";
    t.mouseDown(pause);
    t.step();
    // The navigation completes between press and release. The release alone must not count as a
    // click, although input is allowed by then.
    completeNavigation();
    t.mouseUp(pause);
    t.step();
    EXPECT_TRUE(p.mediaPlayer->isPlaying()) << "a press held from before";
    t.tap(pause);
    t.step();
    EXPECT_FALSE(p.mediaPlayer->isPlaying()) << "a fresh tap pauses";
}

TEST_F(PlayerWorld, TheControlBarHidesWhileTheFilmPlaysUntouchedAndComesBackOnMovement) {
    FullscreenPlayer& p = open(Film{});
    ASSERT_TRUE(playing(p));
    completeNavigation();
    // Shortened to keep the test quick. After the mouse moves, 0.3 seconds is under the limit and
    // the bar stays; with the next 0.4 the total is 0.7 and it is gone.
    p.controlsHideSeconds = 0.5;
    engine::GameObject& bar = *p.buttonFrame;
    t.mouseMove({100, 100});
    t.stepSeconds(0.3);
    EXPECT_TRUE(bar.activeSelf());
    t.stepSeconds(0.4);
    EXPECT_FALSE(bar.activeSelf()) << "hidden after the idle time";
    t.mouseMove({140, 120});
    t.step();
    EXPECT_TRUE(bar.activeSelf()) << "back on movement";
    t.stepSeconds(0.7);
    ASSERT_FALSE(bar.activeSelf());
    // A tap away from the earlier mouse position, with the bar hidden again, has to bring it back
    // as movement does.
    t.tap({900, 500});
    t.step();
    EXPECT_TRUE(bar.activeSelf()) << "back on a tap";
    p.Pause();
    t.stepSeconds(0.7);
    EXPECT_TRUE(bar.activeSelf()) << "a paused film keeps its controls";
}

TEST_F(PlayerWorld, FromTheFileSystemAFilmPlaysFromATemporaryCopyDeletedOnUnload) {
    // Set before the scene opens, because the choice between playing in place and copying is made
    // while the film is opened.
    settings.mode = OskUtils::Data::MobileVideoPlaybackMode::FROM_FILE_SYSTEM;
    RecordingVideoNavigator* nav = nullptr;
    FullscreenPlayer& p = open(Film{}, &nav);
    ASSERT_TRUE(playing(p));
    EXPECT_EQ(fs::path(p.video->mediaFile()).parent_path(), t.dataDir);
    EXPECT_EQ(tempFiles(), 1);
    // Stopping unloads the film. In this mode that also deletes the copy, and the display goes
    // back to black so no last frame is left standing.
    p.Stop();
    EXPECT_EQ(tempFiles(), 0);
    EXPECT_EQ(p.display->color, engine::Color::black());
}

TEST_F(PlayerWorld, FromTheFileSystemTheCopyGoesWithThePlayer) {
    settings.mode = OskUtils::Data::MobileVideoPlaybackMode::FROM_FILE_SYSTEM;
    RecordingVideoNavigator* nav = nullptr;
    FullscreenPlayer& p = open(Film{}, &nav);
    ASSERT_TRUE(playing(p));
    ASSERT_EQ(tempFiles(), 1);
    // Destroyed without a Stop before it, so the copy has to be removed by the player's own
    // clean-up. The step lets the destruction run.
    t.world.destroy(p.gameObject());
    t.step();
    EXPECT_EQ(tempFiles(), 0);
}

TEST_F(PlayerWorld, AForcedTempFileRecordCopiesEvenFromStreamingAssets) {
    Film film;
    // The settings keep their default mode here, so the type in the record is what causes the
    // copy.
    film.type = MovieConfig::MovieType::FORCED_TEMP_FILE;
    RecordingVideoNavigator* nav = nullptr;
    FullscreenPlayer& p = open(film, &nav);
    ASSERT_TRUE(playing(p));
    EXPECT_EQ(fs::path(p.video->mediaFile()).parent_path(), t.dataDir);
}

TEST_F(PlayerWorld, ACopyThatCannotBeMadeIsLoggedWithItsCauseAndPathAndTheFilmStillPlays) {
    Film film;
    film.type = MovieConfig::MovieType::FORCED_TEMP_FILE;
    RecordingVideoNavigator* nav = nullptr;
    // Has to exist before the film is opened, since that is when the copy is tried. As a local it
    // goes before the fixture's world does.
    ReadOnlyFolder readOnly(t.dataDir);
    FullscreenPlayer& p = open(film, &nav);
    ASSERT_TRUE(playing(p));
    EXPECT_EQ(tempFiles(), 0);
    EXPECT_NE(fs::path(p.video->mediaFile()).parent_path(), t.dataDir) << "it plays from the streaming assets";
    // The message is checked in two pieces, before and after the source path, so the test does not
    // depend on that path.
    EXPECT_EQ(t.console.count(LogType::Error, "Failed to load video from streaming assets! test/film2s.mp4: could not copy "), 1);
    EXPECT_EQ(t.console.count(LogType::Error, " to " + (t.dataDir / "osk_tmp.mp4").string() +
                                                  ": Permission denied; it plays from the streaming assets instead"),
              1);
}

TEST_F(PlayerWorld, AForcedCopyStaysWhileTheFilmsSceneIsOpenAndGoesWithThePlayer) {
    Film film;
    film.type = MovieConfig::MovieType::FORCED_TEMP_FILE;
    RecordingVideoNavigator* nav = nullptr;
    FullscreenPlayer& p = open(film, &nav);
    ASSERT_TRUE(playing(p));
    p.Stop();
    // The copy was forced by the record and not by the mode in the settings, so Stop leaves it and
    // only the end of the player removes it.
    EXPECT_EQ(tempFiles(), 1) << "unloading cleans copies only when playing from the file system";
    t.world.destroy(p.gameObject());
    t.step();
    EXPECT_EQ(tempFiles(), 0);
}

namespace {
// Runs a test in another working folder and comes back.
struct InWorkingFolder {
    // Initialised before the constructor body runs, so it holds the old folder. The destructor
    // goes back there even when a failed ASSERT leaves the test early. The working folder belongs
    // to the whole process, so later tests would otherwise run in the wrong place.
    fs::path before = fs::current_path();
    explicit InWorkingFolder(const fs::path& folder) { fs::current_path(folder); }
    ~InWorkingFolder() { fs::current_path(before); }
};
}  // namespace

TEST_F(PlayerWorld, OnTheDesktopAFilmInTheWorkingFoldersVideoFolderPlaysFromThere) {
    fs::path folder = t.dataDir / "install";
    fs::create_directories(folder / "Video" / "test");
    // The copy gets a name of its own, so that a film found under this name can only come from the
    // working folder.
    fs::copy_file(fs::path(OSK_TEST_DIR) / "framework/Interface/Video/content/StreamingAssets/test/film2s.mp4",
                  folder / "Video" / "test" / "only-here.mp4");
    InWorkingFolder inside(folder);
    Film film;
    film.movie = "test/only-here.mp4";
    FullscreenPlayer& p = open(film);
    ASSERT_TRUE(playing(p));
    // Both paths are brought to one form first, as links or relative parts could make the same
    // file look different.
    EXPECT_EQ(fs::weakly_canonical(p.video->mediaFile()), fs::weakly_canonical(folder / "Video" / "test" / "only-here.mp4"));
    EXPECT_EQ(tempFiles(), 0);
}

TEST_F(PlayerWorld, OnTheDesktopAFilmFoundNowhereElsePlaysFromACopyOfTheResourceOfItsName) {
    Film film;
    // The name keeps its folder and extension, while the film itself is a resource. It has to be
    // written to a file in the data folder before it can play, and the file keeps the .mp4 ending.
    film.movie = "films/kept.mp4";
    FullscreenPlayer& p = open(film);
    ASSERT_TRUE(playing(p));
    EXPECT_EQ(fs::path(p.video->mediaFile()).parent_path(), t.dataDir);
    EXPECT_EQ(fs::path(p.video->mediaFile()).extension(), ".mp4");
    EXPECT_EQ(t.console.count(LogType::Error), 0);
    t.world.destroy(p.gameObject());
    t.step();
    EXPECT_EQ(tempFiles(), 0) << "the copy goes with the player";
}

TEST_F(PlayerWorld, ANewRecordHandedOverWhileTheSceneIsOpenPlaysAtOnce) {
    RecordingVideoNavigator* nav = nullptr;
    FullscreenPlayer& p = open(Film{}, &nav);
    ASSERT_TRUE(playing(p));
    // Cleared as after a hand-over. GetConfig has to set it again, or the new film could not be
    // skipped or left.
    p.canClick = false;
    Film next;
    next.movie = "logo.mp4";
    next.leave();
    auto* receiver = t.world.findObjectOfType<OskUtils::Interface::InterfacePlayList::IMovieConfigReceiver>();
    ASSERT_EQ(receiver, &p);
    receiver->GetConfig();
    EXPECT_TRUE(p.canClick);
    EXPECT_EQ(p.config->targetMovie, "logo.mp4");
    // Player and navigator have to share the same record, otherwise the end of the new film would
    // lead to the old film's target.
    EXPECT_EQ(nav->config, p.config);
    ASSERT_TRUE(playing(p));
    EXPECT_EQ(p.video->path(), "logo.mp4");
}

TEST_P(PlayerWithBrokenFilm, ReachedThroughTheLoadingScreenStillReturnsToInterface) {
    Navigator& n = Navigator::getInstance();
    n.setLoadingScreenPrefab<QuickLoadingScreen>(engine::Prefab::load("QuickLoadingScreen"));
    Film film;
    film.movie = GetParam().movie;
    film.loadingScreen = true;
    film.leave();
    n.LoadLevel("VideoPlayer");
    // Waits for both the scene and the end of loading. The film fails while the loading screen may
    // still be covering, and the way back must not leave the navigator stuck in its first load.
    ASSERT_TRUE(t.stepUntil([&] { return scene() == "Interface" && !n.isLoading(); }, 1200));
    EXPECT_EQ(t.console.count(LogType::Error, GetParam().line), 1);
}

class PlayerStuckOnOpening : public PlayerWorld, public ::testing::WithParamInterface<bool> {};

TEST_P(PlayerStuckOnOpening, NeverHoldsTheLoadingScreenPastTenSeconds) {
    Navigator& n = Navigator::getInstance();
    n.setLoadingScreenPrefab<QuickLoadingScreen>(engine::Prefab::load("QuickLoadingScreen"));
    Film film;
    film.loadingScreen = GetParam();
    film.leave();
    n.LoadLevel("VideoPlayerWithoutPlayback");
    ASSERT_TRUE(t.stepUntil([&] { return scene() == "VideoPlayerWithoutPlayback"; }));
    // Nine seconds is still inside the limit of ten, so the scene must not have changed. The wait
    // after it lets the limit pass, and the film is then left for its target, Next.
    t.stepSeconds(9);
    EXPECT_EQ(scene(), "VideoPlayerWithoutPlayback");
    ASSERT_TRUE(t.stepUntil([&] { return scene() == "Next" && !n.isLoading(); }, 300));
    EXPECT_EQ(t.console.count(LogType::Error, "SceneInitMonitor timed out!"), 1);
}

// Bool runs the test with false and true. Both load the scene through the navigator; the value
// sets the loading screen flag of the record, which applies to leaving the scene.
INSTANTIATE_TEST_SUITE_P(LeavingWithAndWithoutTheLoadingScreen, PlayerStuckOnOpening, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "ThroughTheNavigator" : "Directly");
                         });

TEST(VideoPlayerScene, TheVolumesVideoScenePlaysTheLogoFilmWithItsControls) {
    TestWorld t;
    FullscreenPlayer::isDebug = false;
    // This test does not use the fixture, so it resets the shared navigator and event system
    // itself, before and after.
    Navigator::resetInstance();
    NavigationEventSystem::reset();
    MovieConfig::Create("logo.mp4", "Interface", "", true, true, true, false, false, MovieConfig::MovieType::STREAMING_ASSETS, false);
    t.loadScene("VideoPlayer");
    FullscreenPlayer* p = t.world.findObjectOfType<FullscreenPlayer>();
    ASSERT_NE(p, nullptr);
    t.step();
    EXPECT_EQ(t.console.count(LogType::Error), 0) << "every reference of the scene resolves";
    ASSERT_TRUE(t.stepUntilWithin([&] { return p->mediaPlayer && p->mediaPlayer->isPlaying(); }, 10.0));
    EXPECT_TRUE(p->buttonFrame && p->buttonFrame->activeSelf());
    EXPECT_TRUE(p->pauseButton->gameObject().activeSelf());
    // Play and pause take turns: while the film runs only the pause button is shown.
    EXPECT_FALSE(p->playButton->gameObject().activeSelf());
    EXPECT_TRUE(p->skipButton->gameObject().activeSelf());
    EXPECT_FALSE(p->restartButton->gameObject().activeSelf());
    EXPECT_EQ(p->display->color, engine::Color::white());
    // Empties the slot in case the record is still there, so the next test does not start with a
    // film pending.
    MovieConfig::Consume();
    Navigator::resetInstance();
    NavigationEventSystem::reset();
}
