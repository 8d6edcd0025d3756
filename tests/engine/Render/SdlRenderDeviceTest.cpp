/*
 * Checks the SDL device by its pixels and by its counts of scaled copies. Some tests step a scene
 * with one green picture and watch which copies the device makes, keeps and lets go. Others draw
 * quads straight to the device or compare two ways of drawing byte by byte. Two follow a texture's
 * pixels while a device has them and after it is gone.
 */
#include "engine/Render/SdlRenderDevice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <random>

#include "engine/Render/Camera.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteRenderer.h"
#include "tests/engine/Render/RenderFixture.h"

using namespace engine;

namespace {
class SdlDevice : public RenderFixture {
protected:
    SdlDevice() {
        GameObject& cam = t.world.createObject("cam");
        cam.transform().setPosition({0, 0, -10});
        cam.addComponent<Camera>().backgroundColor = {0, 0, 0, 1};
        // At 100 pixels to the unit the picture covers (760, 340) to (1160, 740), around the
        // centre pixel (960, 540) that the tests read.
        picture = Texture::solid(400, 400, {0, 1, 0, 1}, "green");
        sprite = &t.world.createObject("green").addComponent<SpriteRenderer>();
        sprite->sprite = Sprite::create(picture);
    }
    SdlRenderDevice& device() { return static_cast<SdlRenderDevice&>(window->device()); }
    std::shared_ptr<Texture> picture;
    SpriteRenderer* sprite;
};

// A small headless window of its own, for tests that drive the device directly.
std::unique_ptr<Window> smallWindow() {
    // EXPECT_TRUE does not stop the test, so on failure a null pointer is returned and callers
    // check it before use.
    WindowOptions o;
    o.headless = true;
    o.width = 320;
    o.height = 200;
    std::string error;
    auto window = Window::open(o, error);
    EXPECT_TRUE(window) << error;
    return window;
}
}  // namespace

TEST_F(SdlDevice, APictureThatGrowsEveryFrameLeavesNoScaledCopiesBehind) {
    for (int i = 0; i < 120; ++i) {
        // The scale goes from 0.5 to 2.88 without repeating a size, so a copy kept for one of them
        // would not be used again.
        sprite->transform().setLocalScale({0.5f + i * 0.02f, 0.5f + i * 0.02f, 1});
        t.step();
    }
    EXPECT_EQ(device().scaledCopies(), 0u);
    auto shown = frame();
    EXPECT_TRUE(near(rgb(*shown, 960, 540), {0, 255, 0}));
}

TEST_F(SdlDevice, APictureHeldAtAnotherSizeIsKeptScaledWithinTheBudget) {
    // By default a still frame is skipped, so a held size would be drawn once and the device would
    // not see it come again.
    renderer->setDrawOnlyOnChange(false);
    sprite->transform().setLocalScale({1.5f, 1.5f, 1});
    t.step(3);
    EXPECT_EQ(device().scaledCopies(), 1u);
    // Many sizes held in turn: the oldest go once the budget is full.
    for (int i = 0; i < 40; ++i) {
        sprite->transform().setLocalScale({2.0f + i * 0.05f, 2.0f + i * 0.05f, 1});
        t.step(2);
    }
    EXPECT_LE(device().scaledBytes(), SdlRenderDevice::scaledBudget);
    EXPECT_GE(device().scaledCopies(), 1u);
}

TEST_F(SdlDevice, AWaveWithMoreSizesThanTheBudgetHoldsKeepsItsFirstCopiesForTheNextRound) {
    // Up through 24 sizes and back down, three rounds; every size is a copy of 2.5 to
    // 6 MB, so one round's copies are far more than the budget.
    auto round = [&] {
        for (int i = 0; i < 24; ++i) {
            // The 24 steps pass 12 sizes twice, from 2.0 up to 2.88 for i = 0 to 11 and back down
            // for 12 to 23. The later rounds thus meet no size that the first one has not shown.
            float k = 2.0f + float(i < 12 ? i : 23 - i) * 0.08f;
            sprite->transform().setLocalScale({k, k, 1});
            t.step();
        }
    };
    round();
    uint64_t first = device().copiesMade();
    // If the first round made no copies, the comparison of the counts further down would hold
    // trivially, 0 against 0.
    EXPECT_GT(first, 0u);
    round();
    round();
    EXPECT_LE(device().scaledBytes(), SdlRenderDevice::scaledBudget);
    EXPECT_LE(device().passingBytes(), SdlRenderDevice::passingBudget);
    EXPECT_EQ(device().copiesMade(), first) << "the later rounds draw from the copies the first one kept";
    // A new size held while the budget is full of them still gets a passing copy.
    sprite->transform().setLocalScale({1.3f, 1.3f, 1});
    t.step(3);
    EXPECT_GT(device().passingBytes(), 0u);
    EXPECT_EQ(device().copiesMade(), first);
    renderer->releaseWhileStill();
    EXPECT_EQ(device().passingBytes(), 0u) << "a screen at rest needs no copies for the next frames";
    EXPECT_LE(device().scaledBytes(), SdlRenderDevice::scaledBudget);
    EXPECT_GT(device().scaledCopies(), 0u) << "the wave's copies stay for its next round";
    auto shown = frame();
    EXPECT_TRUE(near(rgb(*shown, 960, 540), {0, 255, 0}));
}

TEST_F(SdlDevice, ADrawnPictureKeepsOneCopyThatStaysReadableAndWritable) {
    frame();
    ASSERT_TRUE(picture->borrowedFrom(&device()));
    EXPECT_EQ(picture->pixel(10, 10), (Color{0, 1, 0, 1}));
    // The red square takes pixels 150 to 249 each way, around the middle of the picture. On the
    // screen (960, 540) falls inside it, and 150 pixels further left is column 50, still green.
    for (int y = 150; y < 250; ++y)
        for (int x = 150; x < 250; ++x) picture->setPixel(x, y, {1, 0, 0, 1});
    auto shown = frame();
    EXPECT_TRUE(near(rgb(*shown, 960, 540), {255, 0, 0}));
    EXPECT_TRUE(near(rgb(*shown, 960 - 150, 540), {0, 255, 0}));
}

TEST(SdlDeviceLifetime, APictureOutlivingItsDeviceGetsItsPixelsBack) {
    auto picture = Texture::solid(64, 64, {0, 0, 1, 1}, "blue");
    {
        auto window = smallWindow();
        ASSERT_TRUE(window);
        Vector2 corners[4] = {{0, 0}, {64, 0}, {64, 64}, {0, 64}};
        window->device().drawQuad(*picture, {0, 0, 64, 64}, corners, Color::white(), BlendMode::Alpha);
        window->device().present();
        EXPECT_TRUE(picture->borrowedFrom(&window->device()));
    }
    // The window and its device ended with the inner scope, so the picture must count as borrowed
    // from none and be readable without them.
    EXPECT_TRUE(picture->borrowedFrom(nullptr));
    EXPECT_EQ(picture->pixel(5, 5), (Color{0, 0, 1, 1}));
}

TEST_F(SdlDevice, AOnePixelVeilBlendsLikeAnyPictureOfItsColour) {
    // The one-pixel veil is filled, a 2 x 2 picture of the same colour is stretched: the
    // same bytes come out, for every tint.
    auto veil = Texture::solid(1, 1, {0.1f, 0.6f, 0.3f, 1}, "veil");
    auto square = Texture::solid(2, 2, {0.1f, 0.6f, 0.3f, 1}, "square");
    auto& over = t.world.createObject("over").addComponent<SpriteRenderer>();
    over.sortingOrder = 1;
    for (Color tint : {Color{1, 1, 1, 0.4f}, Color{0.5f, 1, 0.8f, 0.73f}, Color{1, 1, 1, 1}, Color{0.3f, 0.2f, 1, 0.05f}}) {
        over.color = tint;
        // 1 pixel at 0.1 pixels to the unit and 2 pixels at 0.2 both make 10 units, so the two
        // sprites cover the same 1000 x 1000 screen pixels.
        over.sprite = Sprite::create(veil, {0, 0, 1, 1}, {0.5f, 0.5f}, 0.1f);
        auto filled = frame();
        over.sprite = Sprite::create(square, {0, 0, 2, 2}, {0.5f, 0.5f}, 0.2f);
        auto stretched = frame();
        // Two frames without a veil would be equal too, and this rules that out. The faint tint
        // with alpha 0.05 is exempt.
        if (tint.a > 0.3f) {
            EXPECT_FALSE(near(rgb(*filled, 960, 540), {0, 255, 0}, 3)) << "the veil covers the picture";
        }
        // The first point lies over the green picture, the other two over the black background.
        // The tolerance of 0 asks for equal bytes.
        for (auto [x, y] : {std::pair{960, 540}, std::pair{960 + 230, 540 - 230}, std::pair{700, 300}}) {
            RenderFixture::Rgb a = rgb(*filled, x, y), b = rgb(*stretched, x, y);
            EXPECT_TRUE(near(a, b, 0)) << a << " against " << b << " at " << x << ", " << y;
        }
    }
}

// A picture blended at its own size onto the window comes out with the same bytes as the
// renderer's own blit (which the device leaves to the renderer while drawing the still
// layers), wherever it lands: between pixels, cut by the window's edges or by a clip.
TEST(SdlDeviceBlending, APictureBlendedOntoTheWindowMatchesTheRenderersOwnBlitWhereverItLands) {
    auto window = smallWindow();
    ASSERT_TRUE(window);
    auto& device = static_cast<SdlRenderDevice&>(window->device());
    std::mt19937 random{uint32_t(testSeed())};
    auto noise = [&](int w, int h, bool opaque, const char* name) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        auto* p = static_cast<uint32_t*>(s->pixels);
        for (int i = 0; i < w * h; ++i) {
            // One pixel in five is fully clear and the next fully opaque, since random values
            // would seldom hit either end.
            uint32_t alpha = i % 5 == 0 ? 0 : i % 5 == 1 ? 255 : random() & 255;
            p[i] = opaque ? random() | 0xFF000000u : (alpha << 24 | (random() & 0xFFFFFFu));
        }
        return Texture::fromSurface(s, name);
    };
    auto below = noise(320, 200, true, "below");
    auto picture = noise(90, 70, false, "picture");
    struct Case {
        const char* where;
        Rect src;
        Vector2 at;
        bool clipped;
    };
    // The clip spans (40.4, 30.6) to (190.4, 120.6). The picture at (10.5, 70.5) loses its left
    // and bottom parts to it, and the one at x = 230 lies wholly outside.
    const Rect clip{40.4f, 30.6f, 150, 90};
    for (const Case& c : {Case{"between pixels", {0, 0, 90, 70}, {100.7f, 50.2f}, false},
                          Case{"over the top-left edges", {0, 0, 90, 70}, {-30.6f, -12.3f}, false},
                          Case{"over the bottom-right edges", {0, 0, 90, 70}, {270.5f, 160.9f}, false},
                          Case{"part of the picture", {10, 5, 60, 50}, {20, 20}, false},
                          Case{"across a clip", {0, 0, 90, 70}, {10.5f, 70.5f}, true},
                          Case{"outside the clip", {0, 0, 90, 70}, {230, 10}, true}}) {
        SCOPED_TRACE(c.where);
        Vector2 corners[4] = {{c.at.x, c.at.y}, {c.at.x + c.src.width, c.at.y}, {c.at.x + c.src.width, c.at.y + c.src.height},
                              {c.at.x, c.at.y + c.src.height}};
        Vector2 whole[4] = {{0, 0}, {320, 0}, {320, 200}, {0, 200}};
        // The clip is lifted first so that the opaque picture covers the whole window and wipes
        // out the previous drawing, and lifted again at the end so that it does not cut what
        // follows.
        auto draw = [&] {
            device.setClip(nullptr);
            device.drawQuad(*below, {0, 0, 320, 200}, whole, Color::white(), BlendMode::Alpha);
            device.setClip(c.clipped ? &clip : nullptr);
            device.drawQuad(*picture, c.src, corners, Color::white(), BlendMode::Alpha);
            device.setClip(nullptr);
        };
        // The same drawing goes into the backdrop and from there to the window, then straight to
        // the window. The first result is read before the second is drawn over it.
        ASSERT_TRUE(device.beginBackdrop());
        draw();
        device.endBackdrop();
        device.drawBackdrop({0, 0, 320, 200});
        auto theirs = device.readPixels();
        draw();
        auto ours = device.readPixels();
        ASSERT_TRUE(theirs && ours);
        int wrong = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                if (!(theirs->pixel(x, y) == ours->pixel(x, y)) && ++wrong <= 3) ADD_FAILURE() << "differs at " << x << ", " << y;
        EXPECT_EQ(wrong, 0);
    }
}
