/*
 * Checks how OSKCam fits a 16:9 viewport into screens of other shapes, and how it keeps its single
 * instance and converts the pointer's position. Most tests set the fixed screen size or call
 * updateAspect, then compare the rect of the attached camera with a table of expected ones. The
 * last test renders a frame and reads pixels on both sides of the bars' edges.
 */
#include "framework/Common/OSKCam.h"

#include <gtest/gtest.h>

#include "engine/Platform/Screen.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Render/Texture.h"
#include "tests/engine/Render/RenderFixture.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Common;
using engine::Rect;
using engine::Screen;

namespace {
struct Letterbox {
    int w, h;
    Rect expected;
};
// At 2400x1080 a 16:9 picture is 1920 wide: 1920/2400 = 0.8, leaving 0.1 on each side. At 1024x768
// it is 576 high: 576/768 = 0.75, leaving 0.125 above and below.
const Letterbox letterboxes[] = {
    {2400, 1080, {0.1f, 0, 0.8f, 1}},   // wider: bars left and right
    {1024, 768, {0, 0.125f, 1, 0.75f}},  // narrower: bars top and bottom
    {1920, 1080, {0, 0, 1, 1}},
    {1280, 720, {0, 0, 1, 1}},
};

// The case is passed only to name the screen size in a failure.
void expectViewport(const Rect& got, const Rect& want, const Letterbox& c) {
    EXPECT_NEAR(got.x, want.x, 1e-5) << c.w << "x" << c.h;
    EXPECT_NEAR(got.y, want.y, 1e-5) << c.w << "x" << c.h;
    EXPECT_NEAR(got.width, want.width, 1e-5) << c.w << "x" << c.h;
    EXPECT_NEAR(got.height, want.height, 1e-5) << c.w << "x" << c.h;
}

// The camera goes on before OSKCam, because the tests use attachedCamera straight after this call,
// without a step in between.
OSKCam& mainCamera(TestWorld& t) {
    engine::GameObject& go = t.world.createObject("Main Camera");
    go.setTag("MainCamera");
    go.transform().setPosition({0, 0, -10});
    go.addComponent<engine::Camera>();
    return go.addComponent<OSKCam>();
}

// The fixed size is static and outlasts a test, so the destructor puts 1920x1080 back even when an
// assertion leaves the test early.
struct ScreenSize {
    ~ScreenSize() { Screen::setFixedSize(1920, 1080); }
};
}  // namespace

TEST(OSKCam, LetterboxesSixteenByNineOnEveryScreen) {
    TestWorld t;
    OSKCam& cam = mainCamera(t);
    for (const Letterbox& c : letterboxes) {
        cam.updateAspect(c.w, c.h);
        expectViewport(cam.attachedCamera->rect, c.expected, c);
    }
}

TEST(OSKCam, FitsTheScreenWhenItWakesAndFollowsItWithinASecond) {
    ScreenSize restore;
    TestWorld t;
    Screen::setFixedSize(2400, 1080);
    OSKCam& cam = mainCamera(t);
    expectViewport(cam.attachedCamera->rect, letterboxes[0].expected, letterboxes[0]);
    for (const Letterbox& c : letterboxes) {
        Screen::setFixedSize(c.w, c.h);
        // The extra 0.05 gives the camera its whole second to notice the new size.
        t.stepSeconds(1.05);
        expectViewport(cam.attachedCamera->rect, c.expected, c);
    }
    // Also while the game is paused.
    t.world.clock().setTimeScale(0);
    // Scaled time stands still from here on, so this refit cannot depend on it.
    Screen::setFixedSize(2400, 1080);
    t.stepSeconds(1.05);
    expectViewport(cam.attachedCamera->rect, letterboxes[0].expected, letterboxes[0]);
}

TEST(OSKCam, AMinimisedWindowKeepsTheLastViewport) {
    TestWorld t;
    OSKCam& cam = mainCamera(t);
    cam.updateAspect(2400, 1080);
    // A size of zero has no aspect ratio; the rect worked out for 2400x1080 has to survive it.
    cam.updateAspect(0, 0);
    expectViewport(cam.attachedCamera->rect, letterboxes[0].expected, letterboxes[0]);
}

TEST(OSKCam, TheLastOneToWakeIsTheInstance) {
    TestWorld t;
    OSKCam& first = mainCamera(t);
    EXPECT_EQ(OSKCam::Instance.get(), &first);
    OSKCam& second = mainCamera(t);
    EXPECT_EQ(OSKCam::Instance.get(), &second);
    EXPECT_EQ(second.attachedCamera.get(), second.getComponent<engine::Camera>());
    t.world.destroy(second.gameObject());
    t.step();
    // The instance becomes null and does not fall back to the first camera, which still exists.
    EXPECT_EQ(OSKCam::Instance.get(), nullptr);
}

TEST(OSKCam, WithoutACameraItWarnsAndLeavesTheViewportsAlone) {
    TestWorld t;
    auto& go = t.world.createObject("NoCam");
    OSKCam& cam = go.addComponent<OSKCam>();
    // Without a camera this call has no viewport to change, and it must not add a second warning.
    cam.updateAspect(2400, 1080);
    EXPECT_EQ(t.console.count(engine::LogType::Warning, "OSKCam needs a camera on NoCam"), 1);
    EXPECT_EQ(OSKCam::Instance.get(), &cam);
}

TEST(OSKCam, GivesThePointerOnTheScreenAndInTheScene) {
    ScreenSize restore;
    Screen::setFixedSize(2400, 1080);
    TestWorld t;
    OSKCam& cam = mainCamera(t);
    cam.transform().setPosition({3, 1, -10});
    // The left edge of the 16:9 picture lies 240 pixels in from the screen's edge.
    t.mouseMove({240, 540});
    t.step();
    EXPECT_FLOAT_EQ(OSKCam::mousePosition().x, 240);
    EXPECT_FLOAT_EQ(OSKCam::mousePosition().y, 540);
    engine::Vector3 world = cam.mouseWorldPosition();
    // The picture is 19.2 units wide, so its left edge lies 9.6 left of the camera's x of 3. Pixel
    // 540 is half the height, which gives the camera's own y of 1.
    EXPECT_NEAR(world.x, 3 - 9.6f, 1e-3);
    EXPECT_NEAR(world.y, 1, 1e-3);
    EXPECT_NEAR(world.z, 0, 1e-3);
}

namespace {
// 1200x540 has the same shape as 2400x1080, so each bar is 0.1 * 1200 = 120 pixels wide.
class WideScreen : public RenderFixture {
protected:
    WideScreen() : RenderFixture(1200, 540) {}
};
}  // namespace

TEST_F(WideScreen, TheLetterboxedPictureHasBlackBarsAtTheSides) {
    OSKCam& cam = mainCamera(t);
    // Blue differs from both the sprite and the bars, so camera background showing up in a sampled
    // spot fails the test.
    cam.attachedCamera->backgroundColor = {0, 0, 1, 1};
    auto& sprite = t.world.createObject("Full").addComponent<engine::SpriteRenderer>();
    // 19.2 x 10.8 world units: exactly the authored picture.
    sprite.sprite = engine::Sprite::create(engine::Texture::solid(1920, 1080, {1, 0, 0, 1}, "red"));
    t.step();
    auto pixels = frame();
    EXPECT_TRUE(near(rgb(*pixels, 10, 270), {0, 0, 0}));      // left bar
    EXPECT_TRUE(near(rgb(*pixels, 1190, 270), {0, 0, 0}));    // right bar
    EXPECT_TRUE(near(rgb(*pixels, 130, 5), {255, 0, 0}));     // the picture's bottom-left
    EXPECT_TRUE(near(rgb(*pixels, 1070, 535), {255, 0, 0}));  // and its top-right
    // The picture spans x from 120 to 1080; these two samples lie two pixels outside it.
    EXPECT_TRUE(near(rgb(*pixels, 118, 270), {0, 0, 0}));
    EXPECT_TRUE(near(rgb(*pixels, 1082, 270), {0, 0, 0}));
}
