/*
 * Draws a film through a camera and reads single pixels of the result to check where the picture,
 * its bars and the background fall. The fixture puts the player and the display on one object and
 * notes when the film is ready; a test opens the film, steps the world to the wanted moment and
 * then takes a frame. Sample points lie a few pixels to either side of an expected edge, so a
 * shift of the layout shows up as a wrong colour.
 */
#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Render/Camera.h"
#include "engine/Video/VideoDisplay.h"
#include "engine/Video/VideoPlayer.h"
#include "tests/engine/Render/RenderFixture.h"

using namespace engine;

namespace {

// The 4:3 test film on a 16:9 screen of 960 x 540 (half the reference picture, so that
// frames draw quickly): 720 pixels wide in the middle, bars of 120 pixels left and
// right. Orange for its first second, blue for its second.
class FilmOnScreen : public RenderFixture {
protected:
    FilmOnScreen() : RenderFixture(960, 540) {
        GameObject& cam = t.world.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 0, -10});
        // The background is green, which neither the film nor the bars use, so a pixel outside the
        // box can be told from a bar.
        cam.addComponent<Camera>().backgroundColor = {0, 1, 0, 1};
        GameObject& screen = t.world.createObject("Film");
        player = &screen.addComponent<VideoPlayer>();
        display = &screen.addComponent<VideoDisplay>();
        // The handler writes to this fixture, which openAndWait then watches.
        player->readyToPlay.add([this] { ready = true; });
    }
    void openAndWait() {
        player->openMedia("test/film2s.mp4");
        ASSERT_TRUE(t.stepUntil([&] { return ready; }, 10));
    }
    VideoPlayer* player = nullptr;
    VideoDisplay* display = nullptr;
    bool ready = false;
};

// The film's colours are compared with a tolerance of 16, as video coding does not keep them
// exact.
const RenderFixture::Rgb orange{240, 128, 32}, blue{32, 96, 224}, black{0, 0, 0}, red{255, 0, 0};

TEST_F(FilmOnScreen, AScreenshotInTheMiddleShowsTheFilmsPictureLetterboxed) {
    openAndWait();
    t.stepSeconds(0.5);
    auto shot = frame();
    EXPECT_TRUE(near(rgb(*shot, 480, 270), orange, 16)) << rgb(*shot, 480, 270);
    // The picture spans x from 120 to 840. 125 and 835 are five pixels inside it, 115 and 845 five
    // pixels outside.
    EXPECT_TRUE(near(rgb(*shot, 125, 270), orange, 16)) << rgb(*shot, 125, 270);
    EXPECT_TRUE(near(rgb(*shot, 835, 450), orange, 16)) << rgb(*shot, 835, 450);
    EXPECT_TRUE(near(rgb(*shot, 115, 270), black)) << "bar: " << rgb(*shot, 115, 270);
    EXPECT_TRUE(near(rgb(*shot, 845, 270), black)) << "bar: " << rgb(*shot, 845, 270);
    EXPECT_TRUE(near(rgb(*shot, 5, 5), black)) << "bar: " << rgb(*shot, 5, 5);

    t.stepSeconds(1.0);  // 1.5 s into the film
    shot = frame();
    EXPECT_TRUE(near(rgb(*shot, 480, 270), blue, 16)) << rgb(*shot, 480, 270);
}

TEST_F(FilmOnScreen, ThePictureComesAtTheSizeItIsDrawnAndKeepsTheFilmsShape) {
    openAndWait();
    frame();  // drawn once at the film's size; the display asks for its own
    t.step();
    // The height of 540 is the limit: 540 * 4 / 3 = 720 wide. The film's own size, read below,
    // stays 320 x 240 whatever size the pictures have.
    EXPECT_EQ(player->frame().width, 720);
    EXPECT_EQ(player->frame().height, 540);
    EXPECT_EQ(player->filmWidth(), 320);
    EXPECT_EQ(player->filmHeight(), 240);
    Rect r = display->pictureRect();
    EXPECT_NEAR(r.width / r.height, 4.0f / 3.0f, 1e-4f);
    auto shot = frame();
    EXPECT_TRUE(near(rgb(*shot, 125, 270), orange, 16)) << rgb(*shot, 125, 270);
    EXPECT_TRUE(near(rgb(*shot, 115, 270), black)) << "bar: " << rgb(*shot, 115, 270);
}

TEST_F(FilmOnScreen, TheTintColoursThePicture) {
    openAndWait();
    display->color = {0.5f, 0.5f, 0.5f, 1};
    auto shot = frame();
    // Half of orange: 240, 128 and 32 become 120, 64 and 16.
    EXPECT_TRUE(near(rgb(*shot, 480, 270), {120, 64, 16}, 16)) << rgb(*shot, 480, 270);
    display->color = Color::black();
    shot = frame();
    EXPECT_TRUE(near(rgb(*shot, 480, 270), black)) << rgb(*shot, 480, 270);
}

// No film is opened here, so the whole box is bar, its middle included.
TEST_F(FilmOnScreen, BeforeTheFirstPictureTheBoxShowsItsBarColour) {
    display->barColor = {1, 0, 0, 1};
    auto shot = frame();
    EXPECT_TRUE(near(rgb(*shot, 480, 270), red)) << rgb(*shot, 480, 270);
    EXPECT_TRUE(near(rgb(*shot, 5, 5), red)) << rgb(*shot, 5, 5);
}

TEST_F(FilmOnScreen, ATallBoxPutsTheBarsAboveAndBelow) {
    openAndWait();
    display->size = {4, 6};  // 200 x 300 pixels; the picture is 200 x 150 in its middle
    // The box covers x 380 to 580 and y 120 to 420, the picture y 195 to 345. So y 200 is film, y
    // 190 and 350 are bars, and x 350 lies outside the box.
    auto shot = frame();
    EXPECT_TRUE(near(rgb(*shot, 480, 270), orange, 16)) << rgb(*shot, 480, 270);
    EXPECT_TRUE(near(rgb(*shot, 480, 200), orange, 16)) << rgb(*shot, 480, 200);
    EXPECT_TRUE(near(rgb(*shot, 480, 190), black)) << rgb(*shot, 480, 190);
    EXPECT_TRUE(near(rgb(*shot, 480, 350), black)) << rgb(*shot, 480, 350);
    EXPECT_TRUE(near(rgb(*shot, 350, 270), {0, 255, 0})) << "outside the box, the camera's background";
}

TEST_F(FilmOnScreen, ComesFromSceneDataWithAPlayerOnAnotherObject) {
    // The film object of the fixture would be drawn as well, so it goes first. Both player and
    // display point into it and must not be used after this.
    t.world.destroyImmediate(display->gameObject());
    auto roots = t.loadSceneText(R"({"objects": [
        {"name": "Projector", "components": [{"type": "VideoPlayer", "fields": {"path": "test/film2s.mp4"}}]},
        {"name": "Screen", "components": [{"type": "VideoDisplay", "fields": {
            "player": "Projector", "color": "#808080FF", "barColor": "#FF0000FF", "size": [9.6, 5.4]}}]}]})");
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(t.console.count(LogType::Error), 0);
    // No call opens the film: the player starts from its path field, and a few frames are enough
    // for a picture.
    t.step(3);
    auto shot = frame();
    // The tint 0x80 is 128 / 255, about one half, so orange is halved again.
    EXPECT_TRUE(near(rgb(*shot, 480, 270), {120, 64, 16}, 16)) << rgb(*shot, 480, 270);
    // At 50 pixels a unit the box is 480 x 270, from x 240 to 720, and the picture 360 x 270, from
    // x 300 to 660. So x 250 is bar and x 200 is background.
    EXPECT_TRUE(near(rgb(*shot, 250, 270), red)) << rgb(*shot, 250, 270);
    EXPECT_TRUE(near(rgb(*shot, 200, 270), {0, 255, 0})) << rgb(*shot, 200, 270);
}

}  // namespace
