/*
 * Runs scene changes through the real Navigator and LoadingScreen and judges them by the pixels of
 * drawn frames. Each test sets the prefab on the Navigator, calls LoadLevel, finds the screen in
 * the world and then listens to FadeDone, where state 1 means that the screen covers everything.
 * Frames are taken only after stepping to a known point: covered, new scene active, or screen
 * gone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Render/Camera.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Scene/Prefab.h"
#include "framework/Data/Connectivity/ConnectivityChecker.h"
#include "framework/Interface/Events/NavigationEventSystem.h"
#include "framework/Interface/Loading/LoadingScreen.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "tests/engine/Render/RenderFixture.h"

// A change between the volume's two demo scenes, drawn headless: the loading screen's
// picture while it covers, the new scene's after it has gone.
// OSK_SCREENS_DIR, when set, receives the two pictures (loading-covering.png, loading-after.png).
namespace {
using namespace OskUtils::Interface;
using Navigation::Navigator;
using OskUtils::Data::Connectivity::ConnectivityChecker;
using OskUtils::Data::Connectivity::ConnectivityStatus;

class LoadingSceneChange : public RenderFixture {
protected:
    LoadingSceneChange() {}
    std::string scene() const { return t.world.activeScene().name(); }
    // Writes a picture only when the variable is set, so the results of the tests don't depend on
    // it.
    static void keep(const engine::Texture& picture, const char* name) {
        if (const char* dir = std::getenv("OSK_SCREENS_DIR"))
            engine::RenderSystem::writePng(picture, std::filesystem::path(dir) / name);
    }
    // Pixels of a box (centre, half size) within the tolerance of a colour.
    static int countNear(const engine::Texture& p, int cx, int cy, int half, Rgb colour, int tolerance = 16) {
        // Both edges belong to the box, so a half size of 40 looks at 81 x 81 = 6561 pixels. The
        // box has to lie inside the picture.
        int n = 0;
        for (int y = cy - half; y <= cy + half; ++y)
            for (int x = cx - half; x <= cx + half; ++x) n += near(rgb(p, x, y), colour, tolerance);
        return n;
    }
};

// Each demo scene is recognised by its sky near the top and its ground near the bottom. The reds
// of the three skies, 126, 194 and 255, are over 60 apart, so a tolerance of 16 cannot mix them
// up.
const RenderFixture::Rgb beachSky{126, 200, 240}, beachSand{245, 217, 139};
const RenderFixture::Rgb loadingSky{194, 173, 238}, rainbowRed{244, 106, 106};
const RenderFixture::Rgb meadowSky{255, 179, 107}, meadowGrass{46, 125, 50};
}  // namespace

TEST_F(LoadingSceneChange, TheLoadingScreenCoversTheChangeAndTheNewSceneShowsOnceItHasGone) {
    t.loadScene("LoadingDemoA");
    t.step();
    // Proves that the first scene is really drawn, otherwise the later pictures would show no
    // change.
    auto before = frame();
    ASSERT_TRUE(near(rgb(*before, 960, 100), beachSky)) << rgb(*before, 960, 100);
    ASSERT_TRUE(near(rgb(*before, 960, 1040), beachSand)) << rgb(*before, 960, 1040);

    Navigator& n = Navigator::getInstance();
    // The prefab must be set before LoadLevel, which creates the screen during the call; that is
    // why it can be found right after.
    n.setLoadingScreenPrefab<LoadingScreen>(engine::Prefab::load("LoadingScreen"));
    ASSERT_TRUE(n.LoadLevel("LoadingDemoB"));
    LoadingScreen* screen = t.world.findObjectOfType<LoadingScreen>();
    ASSERT_NE(screen, nullptr);
    int covered = 0;
    // Counts the covering instead of just noting it, so a second callback would be caught as well.
    screen->FadeDone().add([&](Navigation::ILoadingScreen&, int state) { covered += state == 1; });

    ASSERT_TRUE(t.stepUntil([&] { return scene() == "LoadingDemoB"; }));
    ASSERT_EQ(covered, 1) << "the new scene arrives behind the covered screen";
    // Gives the new scene a frame of its own, so that it would be visible if the screen let it
    // through.
    t.step();
    auto covering = frame();
    keep(*covering, "loading-covering.png");
    EXPECT_TRUE(near(rgb(*covering, 960, 100), loadingSky)) << rgb(*covering, 960, 100);
    EXPECT_TRUE(near(rgb(*covering, 960, 140), rainbowRed)) << rgb(*covering, 960, 140);
    EXPECT_EQ(countNear(*covering, 960, 100, 40, meadowSky), 0) << "nothing of the new scene shows through";
    // The sun in the middle and the four figures along the hills.
    EXPECT_GT(countNear(*covering, 960, 350, 40, {255, 213, 79}, 20), 1500);
    // Counts pixels with all three channels below 80 in a box of 101 x 101, or 10201 pixels.
    // Asking for more than 500 needs only about a twentieth of it to be dark.
    auto penguinDark = [&](int cx, int cy) {
        int n = 0;
        for (int y = cy - 50; y <= cy + 50; ++y)
            for (int x = cx - 50; x <= cx + 50; ++x) {
                Rgb p = rgb(*covering, x, y);
                n += p.r < 80 && p.g < 80 && p.b < 80;
            }
        return n;
    };
    EXPECT_GT(penguinDark(360, 690), 500) << "the penguin's dark back";

    ASSERT_TRUE(t.stepUntil([&] { return !n.isLoading(); }, 300));
    // Loading ends before the screen object has left the world, so one more step is needed.
    t.step();
    EXPECT_EQ(t.world.findObjectOfType<LoadingScreen>(), nullptr);
    auto after = frame();
    keep(*after, "loading-after.png");
    EXPECT_TRUE(near(rgb(*after, 960, 100), meadowSky)) << rgb(*after, 960, 100);
    EXPECT_TRUE(near(rgb(*after, 960, 1040), meadowGrass)) << rgb(*after, 960, 1040);
    EXPECT_EQ(countNear(*after, 960, 100, 40, loadingSky), 0);
}

TEST_F(LoadingSceneChange, OverAScreenThatShowsNothingYetTheScreenCoversAtOnceOverADrawnOneItFades) {
    Navigator& n = Navigator::getInstance();
    n.setLoadingScreenPrefab<LoadingScreen>(engine::Prefab::load("LoadingScreen"));
    struct Case {
        const char* what;
        const char* from;  // null: an empty scene, nothing drawn
        int framesAtMost;
    };
    // The empty case has to come first: once it has run, LoadingDemoB is loaded and the renderer
    // has something to show.
    Case cases[] = {{"nothing drawn yet", nullptr, 2}, {"a drawn scene", "LoadingDemoA", 40}};
    for (const Case& c : cases) {
        if (c.from) t.loadScene(c.from);
        t.step(2);
        // Checks the starting condition itself, since the screen's choice between covering at once
        // and fading is what the two cases compare.
        ASSERT_EQ(renderer->showsNothing(), c.from == nullptr) << c.what;
        ASSERT_TRUE(n.LoadLevel("LoadingDemoB")) << c.what;
        LoadingScreen* screen = t.world.findObjectOfType<LoadingScreen>();
        ASSERT_NE(screen, nullptr) << c.what;
        int frames = 0;
        bool covered = false;
        screen->FadeDone().add([&](Navigation::ILoadingScreen&, int state) { covered = covered || state == 1; });
        // The limit of 60 frames ends the loop when the callback never comes; the check below then
        // fails.
        while (!covered && frames < 60) {
            t.step();
            ++frames;
        }
        EXPECT_TRUE(covered) << c.what;
        if (c.from) {
            // Half a second is 30 frames at 60 a second; 25 leaves a little room.
            EXPECT_GE(frames, 25) << c.what << ": the half-second fade";
        } else {
            EXPECT_LE(frames, c.framesAtMost) << c.what;
        }
        // The old screen must be gone before the next case, or the search would find it instead of
        // the new one. Its callback also refers to `covered`, which ends with this round.
        ASSERT_TRUE(t.stepUntil([&] { return t.world.findObjectOfType<LoadingScreen>() == nullptr; })) << c.what;
    }
}

TEST_F(LoadingSceneChange, OverASceneWithoutACameraTheScreenBringsItsOwnUntilTheNextScenesCameraComes) {
    Navigator& n = Navigator::getInstance();
    n.setLoadingScreenPrefab<LoadingScreen>(engine::Prefab::load("LoadingScreen"));
    t.step(2);
    // Without any camera nothing would be drawn, so the picture below depends on the one the
    // screen brings.
    ASSERT_EQ(engine::Camera::main(), nullptr);
    ASSERT_TRUE(n.LoadLevel("LoadingDemoB"));
    LoadingScreen* screen = t.world.findObjectOfType<LoadingScreen>();
    ASSERT_NE(screen, nullptr);
    bool covered = false;
    screen->FadeDone().add([&](Navigation::ILoadingScreen&, int state) { covered = covered || state == 1; });
    // Five steps are far fewer than the fade takes, so this also shows that the screen covered
    // without fading.
    ASSERT_TRUE(t.stepUntil([&] { return covered; }, 5));
    // The new scene must not be there yet, or its camera could have drawn the picture.
    ASSERT_NE(scene(), "LoadingDemoB");
    auto covering = frame();
    EXPECT_TRUE(near(rgb(*covering, 960, 100), loadingSky)) << rgb(*covering, 960, 100);
    EXPECT_GT(countNear(*covering, 960, 350, 40, {255, 213, 79}, 20), 1500) << "the sun";

    ASSERT_TRUE(t.stepUntil([&] { return scene() == "LoadingDemoB"; }));
    t.step();
    int cameras = 0;
    // Counts only cameras that are switched on. Two would mean that the screen's camera is still
    // working beside the new scene's.
    for (engine::Camera* c : t.world.findObjectsOfType<engine::Camera>()) cameras += c->isActiveAndEnabled();
    EXPECT_EQ(cameras, 1) << "the screen's own camera has gone";
    ASSERT_TRUE(t.stepUntil([&] { return !n.isLoading(); }, 300));
    t.step();
    auto after = frame();
    EXPECT_TRUE(near(rgb(*after, 960, 100), meadowSky)) << rgb(*after, 960, 100);
}
