/*
 * Checks that the renderer draws a frame when something visible has changed and skips it
 * otherwise, by stepping a small scene and reading the counts of drawn and skipped frames. The
 * scene is a red square on blue, at rest unless a test alters it. Screenshots are tested here too,
 * because they need pixels even from a frame with nothing new to draw.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Render/Camera.h"
#include "engine/Render/ParticleSystem.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteRenderer.h"
#include "tests/engine/Render/RenderFixture.h"

using namespace engine;

namespace {
class DrawOnChange : public RenderFixture {
protected:
    DrawOnChange() {
        GameObject& cam = t.world.createObject("cam");
        cam.transform().setPosition({0, 0, -10});
        cam.addComponent<Camera>().backgroundColor = {0, 0, 1, 1};
        texture = Texture::solid(100, 100, {1, 0, 0, 1}, "red");
        sprite = &t.world.createObject("red").addComponent<SpriteRenderer>();
        sprite->sprite = Sprite::create(texture);
    }
    std::shared_ptr<Texture> texture;
    SpriteRenderer* sprite;
};
}  // namespace

TEST_F(DrawOnChange, AStillSceneIsDrawnOnceThenSkipped) {
    t.step(10);
    EXPECT_EQ(renderer->framesDrawn(), 1u);
    EXPECT_EQ(renderer->framesSkipped(), 9u);
}

TEST_F(DrawOnChange, EveryVisibleChangeIsDrawn) {
    t.step(2);
    uint64_t drawn = renderer->framesDrawn();
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // The changes build on each other, with hiding last, since nothing done to a hidden sprite
    // could be seen. The pixel change touches just the texture, so comparing the sprite's own
    // values is not enough to notice it.
    Change changes[] = {
        {"move", [&] { sprite->transform().setPosition({1, 0, 0}); }},
        {"tint", [&] { sprite->color = {1, 1, 1, 0.5f}; }},
        {"flip", [&] { sprite->flipX = true; }},
        {"pixels", [&] { texture->setPixel(0, 0, {0, 1, 0, 1}); }},
        {"hide", [&] { sprite->setEnabled(false); }},
    };
    for (auto& c : changes) {
        c.make();
        t.step();
        // The expected count goes up by one for the change itself, and the second step must leave
        // it there.
        EXPECT_EQ(renderer->framesDrawn(), ++drawn) << c.what;
        t.step();
        EXPECT_EQ(renderer->framesDrawn(), drawn) << c.what << " then nothing";
    }
}

TEST_F(DrawOnChange, ARunningParticleEffectDrawsEachFrameUntilItEnds) {
    auto& ps = t.world.createObject("fx").addComponent<ParticleSystem>();
    ps.bursts = {{0, 10}};
    // Half a second is 30 frames: frames 6 to 10 fall within it, while the extra second outlasts
    // it.
    ps.startLifetime = {0.5f, 0.5f};
    t.step(5);
    uint64_t drawn = renderer->framesDrawn();
    t.step(5);
    EXPECT_EQ(renderer->framesDrawn(), drawn + 5);
    t.stepSeconds(1);
    drawn = renderer->framesDrawn();
    t.step(5);
    EXPECT_EQ(renderer->framesDrawn(), drawn);
}

TEST_F(DrawOnChange, AScreenshotOfAStillFrameStillHasItsPixels) {
    t.step(5);
    auto file = t.dataDir / "still.png";
    renderer->requestScreenshot(file);
    t.step();
    ASSERT_TRUE(std::filesystem::exists(file));
    auto shot = Texture::fromSurface(IMG_Load(file.c_str()), "shot");
    ASSERT_TRUE(shot);
    EXPECT_TRUE(near(rgb(*shot, 960, 540), {255, 0, 0}));
    EXPECT_TRUE(near(rgb(*shot, 100, 100), {0, 0, 255}));
}

TEST_F(DrawOnChange, AScreenshotWaitsForItsFrameOrTime) {
    auto byFrame = t.dataDir / "frame.png", byTime = t.dataDir / "time.png";
    renderer->requestScreenshot(byFrame, 4);
    t.step(3);
    EXPECT_FALSE(std::filesystem::exists(byFrame));
    t.step();
    EXPECT_TRUE(std::filesystem::exists(byFrame));
    // Frame n falls at (n - 1) / 60 s, so 0.5 s is reached at frame 31. The 4 + 25 steps stop
    // short of it and two more arrive there.
    renderer->requestScreenshot(byTime, std::nullopt, 0.5);
    t.step(25);  // frame 29, at 28/60 s
    EXPECT_FALSE(std::filesystem::exists(byTime));
    t.step(2);
    EXPECT_TRUE(std::filesystem::exists(byTime));
    EXPECT_EQ(renderer->screenshotsTaken(), 2);
}
