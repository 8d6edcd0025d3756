/*
 * Checks the gray-scale effect on sprites, first through the material values and then through
 * rendered pixels. The component gives each sprite renderer one static material that is shared by
 * all, while the strength goes to the renderer as its own _EffectAmount. Intensity reaches the
 * renderer through setIntensity, through a changed field on the next frame, or by SetGrayScale and
 * SetColored, which leave the field alone. If the shader cannot be loaded, the sprite is made
 * partly transparent instead.
 */
#include "framework/Visual/OSKGrayscale.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Render/Camera.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/Texture.h"
#include "engine/Resources/Resources.h"
#include "tests/engine/Render/RenderFixture.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Visual;
using engine::LogType;

namespace {
// A red square of 200 × 200 pixels at `x` world units from the centre of a 1920 × 1080
// picture, with a gray-scale component whose intensity is set before it wakes.
OSKGrayscale& graySquare(TestWorld& t, float x, float intensity) {
    auto& go = t.world.createObject("Square");
    go.transform().setPosition({x, 0, 0});
    t.world.suspendLifecycle();
    auto& sprite = go.addComponent<engine::SpriteRenderer>();
    sprite.sprite = engine::Sprite::create(engine::Texture::solid(200, 200, {1, 0, 0, 1}, "red"));
    auto& g = go.addComponent<OSKGrayscale>();
    g.intensity = intensity;
    t.world.resumeLifecycle({&go});
    return g;
}

// The fallback of -1 lies outside the range of 0 to 1, so an amount that was never set cannot pass
// for a real one.
float amount(OSKGrayscale& g) { return g.renderer->material().getFloat("_EffectAmount", -1); }

// Renders squares on a blue background, so a sample that misses a square can be mistaken for
// neither red nor gray.
class GrayPixels : public RenderFixture {
protected:
    GrayPixels() {
        auto& cam = t.world.createObject("Camera");
        cam.transform().setPosition({0, 0, -10});
        cam.addComponent<engine::Camera>().backgroundColor = {0, 0, 1, 1};
    }
    // A world unit is 100 pixels and x 0 is column 960, so world x -5 reads column 460 on the
    // middle row. The frame is requested on every call, so changes made between two samples show
    // up.
    Rgb at(float worldX) { return rgb(*frame(), int(960 + worldX * 100), 540); }
};
}  // namespace

TEST(OSKGrayscale, SharesOneMaterialButEverySpriteKeepsItsOwnAmount) {
    TestWorld t;
    OSKGrayscale& a = graySquare(t, -3, 1);
    OSKGrayscale& b = graySquare(t, 3, 0.25f);
    ASSERT_NE(OSKGrayscale::GrayScaleMaterial, nullptr);
    EXPECT_EQ(OSKGrayscale::GrayScaleMaterial->shader()->name(), "Sprites/OSKGrayScale");
    EXPECT_FLOAT_EQ(amount(a), 1);
    EXPECT_FLOAT_EQ(amount(b), 0.25f);
    // If the amount were stored on the shared material, the last square to set it would change all
    // the others.
    EXPECT_FALSE(OSKGrayscale::GrayScaleMaterial->hasProperty("_EffectAmount"));
}

TEST(OSKGrayscale, AppliesIntensitiesWithinZeroToOne) {
    struct Case {
        float intensity, applied;
    };
    const Case cases[] = {{1.5f, 1}, {-2, 0}, {0.4f, 0.4f}};
    TestWorld t;
    OSKGrayscale& g = graySquare(t, 0, 0);
    for (const Case& c : cases) {
        g.setIntensity(c.intensity);
        // Intensity() returns the value as it was given; the limiting to 0 to 1 happens when it is
        // applied to the renderer.
        EXPECT_FLOAT_EQ(g.Intensity(), c.intensity);
        EXPECT_FLOAT_EQ(amount(g), c.applied) << c.intensity;
    }
}

TEST(OSKGrayscale, GrayOnDemandStaysUntilTheIntensityChanges) {
    TestWorld t;
    OSKGrayscale& g = graySquare(t, 0, 0);
    // The field stays at 0, so the three frames that follow see no change and must not write 0
    // over the forced gray.
    g.SetGrayScale();  // before its first frame
    t.step(3);
    EXPECT_FLOAT_EQ(amount(g), 1);
    EXPECT_FLOAT_EQ(g.intensity, 0);
    g.SetColored();
    EXPECT_FLOAT_EQ(amount(g), 0);
    // A change of the field (by an animation) is applied on the next frame.
    g.intensity = 0.6f;
    t.step();
    EXPECT_FLOAT_EQ(amount(g), 0.6f);
    // oldItensity has caught up with the field, which marks this value as applied.
    EXPECT_FLOAT_EQ(g.oldItensity, 0.6f);
}

TEST(OSKGrayscale, WithoutASpriteRendererItWarnsAndDoesNothing) {
    TestWorld t;
    auto& g = t.world.createObject("Bare").addComponent<OSKGrayscale>();
    // Called without a renderer on purpose: the setter must cope with that as well as the frame
    // that follows.
    g.setIntensity(0.5f);
    t.step();
    EXPECT_EQ(t.console.count(LogType::Warning, "Bare, which has no sprite renderer"), 1);
    EXPECT_FALSE(g.renderer);
}

TEST(OSKGrayscale, WithoutTheShaderTheSpriteIsDimmedInstead) {
    // A volume whose shader table does not know the gray-scale name.
    auto root = std::filesystem::temp_directory_path() / ("osk-gray-" + std::to_string(testSeed()));
    std::filesystem::create_directories(root);
    auto saved = OSKGrayscale::GrayScaleMaterial;
    // The material is static and outlives a world, so one left by an earlier test would hide the
    // failed load. It is put aside here and put back at the end.
    OSKGrayscale::GrayScaleMaterial.reset();
    {
        // This world reads its content from the empty directory. The inner block ends its life
        // before the content root is restored and the directory is removed.
        TestWorld t(root);
        OSKGrayscale& g = graySquare(t, 0, 1);
        EXPECT_EQ(t.console.count(LogType::Warning, "Could not load OSKGrayScale shader!!!!"), 1);
        EXPECT_FLOAT_EQ(g.renderer->color.a, 0.75f);
        EXPECT_EQ(OSKGrayscale::GrayScaleMaterial, nullptr);
        EXPECT_EQ(g.renderer->sharedMaterial(), nullptr);
        g.setIntensity(0.3f);
        // With no gray-scale material in place, a new intensity must not leave a stray property on
        // the sprite's default one.
        EXPECT_FALSE(g.renderer->material().hasProperty("_EffectAmount"));
    }
    OSKGrayscale::GrayScaleMaterial = saved;
    // The content root is shared by the whole process, so later tests would otherwise look for
    // their content in the removed directory.
    engine::Resources::setContentRoot(OSK_CONTENT_DIR);
    std::filesystem::remove_all(root);
}

TEST_F(GrayPixels, TheSpriteTurnsGrayToItsIntensity) {
    OSKGrayscale& full = graySquare(t, -5, 1);
    OSKGrayscale& half = graySquare(t, 0, 0.5f);
    graySquare(t, 5, 0);
    // Red's gray is 0.299 × 255 = 76.
    EXPECT_TRUE(near(at(-5), {76, 76, 76}, 4)) << at(-5);
    // Half strength is the midpoint of red and its gray: (255 + 76) / 2 is about 166 for red, and
    // 76 / 2 = 38 for green and blue.
    EXPECT_TRUE(near(at(0), {166, 38, 38}, 4)) << at(0);
    EXPECT_TRUE(near(at(5), {255, 0, 0}, 4)) << at(5);
    // The strengths are swapped round after a first rendering, to show that pixels follow later
    // changes and not just the starting values.
    full.SetColored();
    half.setIntensity(1);
    EXPECT_TRUE(near(at(-5), {255, 0, 0}, 4)) << at(-5);
    EXPECT_TRUE(near(at(0), {76, 76, 76}, 4)) << at(0);
}
