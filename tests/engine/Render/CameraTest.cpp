/*
 * Checks how the camera fits its viewport, converts between screen pixels and world units, and is
 * chosen as the main one, and then looks at a drawn frame with black bars. The earlier tests only
 * compare values, while WideScreen renders through RenderFixture and reads pixels back. The screen
 * size outlives a test, so those that change it by hand set 1920x1080 again at the end.
 */
#include <gtest/gtest.h>

#include "engine/Platform/Screen.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteRenderer.h"
#include "tests/engine/Render/RenderFixture.h"

using namespace engine;

TEST(CameraViewport, LetterboxesTheSixteenByNinePictureOnAnyScreen) {
    struct Case {
        int w, h;
        Rect expected;
    };
    // The picture fills one axis and is centred on the other. At 2400x1080 it is 1920 wide: 1920 /
    // 2400 = 0.8, with 0.1 left on each side. At 1080x1920 it is 607.5 high: 607.5 / 1920 =
    // 0.3164, with 0.3418 below it.
    const Case cases[] = {
        {2400, 1080, {0.1f, 0, 0.8f, 1}},
        {1024, 768, {0, 0.125f, 1, 0.75f}},
        {1920, 1080, {0, 0, 1, 1}},
        {1280, 720, {0, 0, 1, 1}},
        {1080, 1920, {0, 0.341796875f, 1, 0.31640625f}},
    };
    TestWorld t;
    Camera& cam = t.world.createObject("cam").addComponent<Camera>();
    for (const Case& c : cases) {
        Screen::setFixedSize(c.w, c.h);
        cam.fitAspect(16.0f / 9.0f);
        EXPECT_NEAR(cam.rect.x, c.expected.x, 1e-5) << c.w << "x" << c.h;
        EXPECT_NEAR(cam.rect.y, c.expected.y, 1e-5) << c.w << "x" << c.h;
        EXPECT_NEAR(cam.rect.width, c.expected.width, 1e-5) << c.w << "x" << c.h;
        EXPECT_NEAR(cam.rect.height, c.expected.height, 1e-5) << c.w << "x" << c.h;
    }
    Screen::setFixedSize(1920, 1080);
}

TEST(CameraConversions, ScreenAndWorldPointsMapBothWays) {
    TestWorld t;
    Screen::setFixedSize(1920, 1080);
    GameObject& go = t.world.createObject("cam");
    go.transform().setPosition({3, -2, -10});
    Camera& cam = go.addComponent<Camera>();
    // The centre of the screen is the camera's position; the edges are 5.4 and 9.6 away.
    Vector3 c = cam.screenToWorldPoint({960, 540, 10});
    EXPECT_NEAR(c.x, 3, 1e-4);
    EXPECT_NEAR(c.y, -2, 1e-4);
    // The z passed in is a distance from the camera: 10 in front of -10 is 0.
    EXPECT_NEAR(c.z, 0, 1e-4);
    Vector3 corner = cam.screenToWorldPoint({0, 0, 0});
    EXPECT_NEAR(corner.x, 3 - 9.6f, 1e-4);
    EXPECT_NEAR(corner.y, -2 - 5.4f, 1e-4);
    // 1080 pixels cover 10.8 units, so a unit is 100 pixels. The point is one unit right of and
    // one above the camera: 960 + 100 and 540 + 100.
    Vector3 s = cam.worldToScreenPoint({4, -1, 0});
    EXPECT_NEAR(s.x, 1060, 1e-3);
    EXPECT_NEAR(s.y, 640, 1e-3);
    EXPECT_NEAR(s.z, 10, 1e-4);
    Ray r = cam.screenPointToRay({1060, 640, 0});
    EXPECT_NEAR(r.origin.x, 4, 1e-4);
    EXPECT_NEAR(r.origin.y, -1, 1e-4);
    EXPECT_NEAR(r.direction.z, 1, 1e-5);
    // With a letterboxed viewport the picture keeps its scale.
    Screen::setFixedSize(2400, 1080);
    cam.fitAspect(16.0f / 9.0f);
    // The viewport starts at 0.1 * 2400 = 240 pixels, so this pixel shows the left edge that pixel
    // 0 showed before.
    Vector3 left = cam.screenToWorldPoint({240, 540, 0});
    EXPECT_NEAR(left.x, 3 - 9.6f, 1e-3);
    Screen::setFixedSize(1920, 1080);
}

TEST(CameraMain, PrefersTheCameraTaggedMainCamera) {
    TestWorld t;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& other = t.world.createObject("other").addComponent<Camera>();
    EXPECT_EQ(Camera::main(), &other);
    GameObject& go = t.world.createObject("Main Camera");
    go.setTag("MainCamera");
    Camera& main = go.addComponent<Camera>();
    EXPECT_EQ(Camera::main(), &main);
    main.setEnabled(false);
    // A disabled camera is passed over even with the tag, and the untagged one stands in.
    EXPECT_EQ(Camera::main(), &other);
    main.setEnabled(true);
    t.world.destroy(go);
    t.step();
    EXPECT_EQ(Camera::main(), &other) << "a destroyed camera is never the main one";
}

TEST(CameraMain, ACameraOfAWorldThatIsGoneIsNeverTheMainOne) {
    {
        TestWorld earlier;
        // The block's end destroys this world and its camera, so a lookup that still remembered it
        // would show up below.
        earlier.world.createObject("old").addComponent<Camera>();
    }
    TestWorld t;
    EXPECT_EQ(Camera::main(), nullptr);
}

namespace {
class WideScreen : public RenderFixture {
protected:
    WideScreen() : RenderFixture(2400, 1080) {}
};
}  // namespace

TEST_F(WideScreen, TheBarsBesideTheViewportStayBlack) {
    Camera& cam = t.world.createObject("cam").addComponent<Camera>();
    cam.transform().setPosition({0, 0, -10});
    cam.backgroundColor = {0, 0, 1, 1};
    cam.fitAspect(16.0f / 9.0f);
    // A sprite wider than the picture is cut at the viewport's edge.
    auto& s = t.world.createObject("wide").addComponent<SpriteRenderer>();
    s.sprite = Sprite::create(Texture::solid(3000, 100, {1, 0, 0, 1}, "wide"));
    auto f = frame();
    // x = 100 and 2300 lie in the 240 pixel bars, and 250 is just inside the picture. Row 300
    // passes clear of the sprite, so the background colour shows there.
    EXPECT_TRUE(near(rgb(*f, 100, 300), {0, 0, 0}));
    EXPECT_TRUE(near(rgb(*f, 2300, 300), {0, 0, 0}));
    EXPECT_TRUE(near(rgb(*f, 250, 300), {0, 0, 255}));
    EXPECT_TRUE(near(rgb(*f, 1200, 540), {255, 0, 0}));
    // Row 540 runs through the sprite, so red here would mean that it was not cut at the viewport.
    EXPECT_TRUE(near(rgb(*f, 100, 540), {0, 0, 0})) << rgb(*f, 100, 540);
}
