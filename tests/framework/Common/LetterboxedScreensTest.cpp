// The volume's screens on windows that are not 16:9: the picture is letterboxed, and
// every button and text lies inside it, sized to it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Physics/Collider2D.h"
#include "engine/Render/Camera.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/Video/VideoDisplay.h"
#include "framework/Events/MouseEventSystem.h"
#include "framework/Interface/Events/NavigationEventSystem.h"
#include "framework/Interface/InterfacePlayList/ActionList.h"
#include "framework/Interface/Home/MainInterface.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "framework/Interface/UI/VersionDisplayUtility.h"
#include "framework/Interface/Video/FullscreenPlayer.h"
#include "framework/Interface/Video/MovieConfig.h"
#include "tests/engine/Render/RenderFixture.h"
#include "tests/support/MemorySettings.h"

using namespace OskUtils::Interface;
using engine::Rect;
using engine::Vector2;

namespace {
struct WindowSize {
    int width, height;
};

class IntroSeen : public MemorySettings {
public:
    bool playedIntro() const override { return true; }
};

// The size reaches the base constructor before the parameter base is built, which works because
// GetParam() is static.
class LetterboxedScreens : public RenderFixture, public ::testing::WithParamInterface<WindowSize> {
protected:
    IntroSeen settings;

    LetterboxedScreens() : RenderFixture(GetParam().width, GetParam().height) {
        Video::FullscreenPlayer::isDebug = false;
        // The lambda holds this fixture's address in a static, so the destructor has to replace it
        // before the fixture is gone.
        MainInterface::settingsSource = [this] { return &settings; };
        InterfacePlayList::ActionList::AddCapitol({{InterfacePlayList::ActionType::MOVIE, "c1part1",
                                                    InterfacePlayList::ActionSubType::PART},
                                                   {InterfacePlayList::ActionType::GAME, "cap1game1"}});
        // The chapter list and its index are not members of the fixture, so they are set up again
        // for each test.
        InterfacePlayList::ActionList::currentChapterIndex = 0;
    }
    ~LetterboxedScreens() override {
        // The world (in the base) outlives these settings: its film player must not read them.
        if (auto* player = t.world.findObjectOfType<Video::FullscreenPlayer>()) player->settings = nullptr;
        MainInterface::settingsSource = [] { return nullptr; };
    }

    std::string size() const { return std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height); }

    // The 16:9 picture in screen pixels (bottom-left origin).
    Rect picture() const {
        // In an 800 x 600 window a 16:9 picture is 800 x 450 and starts at y = 75. Without a main
        // camera the result is a default rectangle.
        engine::Camera* cam = engine::Camera::main();
        return cam ? cam->pixelRect() : Rect{};
    }

    void expectInside(const Rect& r, const std::string& what) const {
        Rect p = picture();
        const float slack = 1.5f;  // rounding of the corners
        // For the 800 x 450 picture at y = 75, the accepted heights run from 73.5 to 526.5.
        EXPECT_TRUE(r.x >= p.x - slack && r.y >= p.y - slack && r.xMax() <= p.xMax() + slack && r.yMax() <= p.yMax() + slack)
            << what << " at " << r.x << ", " << r.y << " size " << r.width << " x " << r.height << " leaves the picture "
            << p.x << ", " << p.y << " size " << p.width << " x " << p.height << " on " << size();
    }

    Rect screenRectOf(const engine::Bounds& world) const {
        engine::Camera* cam = engine::Camera::main();
        // Needs a main camera. Projecting two opposite corners gives the whole rectangle as long
        // as the camera is not turned; a turned one would need all the corners.
        engine::Vector3 lo = cam->worldToScreenPoint(world.min()), hi = cam->worldToScreenPoint(world.max());
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }

    // Every button a child can press: UI buttons and the pointer-event objects of the world.
    void expectEveryButtonInside(const std::string& scene) {
        // Counted so that a scene in which no button was found fails at the end instead of passing
        // with nothing checked.
        int buttons = 0;
        for (engine::Button* b : t.world.findObjectsOfType<engine::Button>()) {
            if (!b->isActiveAndEnabled()) continue;
            expectInside(b->rectTransform().screenRect(), scene + " button " + b->gameObject().path());
            ++buttons;
        }
        for (auto* m : t.world.findObjectsOfType<OskUtils::Events::MouseEventSystem>()) {
            auto* collider = m->getComponent<engine::Collider2D>();
            // A pointer object without an enabled collider has no area to press, so it is neither
            // checked nor counted.
            if (!m->isActiveAndEnabled() || !collider || !collider->isActiveAndEnabled()) continue;
            expectInside(screenRectOf(collider->bounds()), scene + " button " + m->gameObject().path());
            ++buttons;
        }
        EXPECT_GT(buttons, 0) << scene;
    }

    // Texts are laid out for the picture: their canvases scale with its height, and what
    // they draw stays inside it.
    void expectEveryTextSizedToThePicture(const std::string& scene) {
        for (engine::Text* text : t.world.findObjectsOfType<engine::Text>()) {
            if (!text->isActiveAndEnabled() || text->text.empty()) continue;
            engine::Canvas* canvas = text->rectTransform().canvas();
            if (canvas && canvas->rootCanvas().getComponent<engine::CanvasScaler>()) {
                // The canvas unit is 1/1080 of the picture's height, not of the window's: at 800 x
                // 600 the factor is 450 / 1080, about 0.417, where the window's height would give
                // 0.556.
                EXPECT_NEAR(canvas->rootCanvas().scaleFactor(), picture().height / 1080, 0.01)
                    << scene << " text " << text->gameObject().path();
            }
            expectInside(text->rectTransform().screenRect(), scene + " text " + text->gameObject().path());
        }
    }

    // The screenshot: black bars outside the picture, the scene inside it.
    void expectBlackBars(const std::string& scene) {
        auto shot = frame();
        Rect p = picture();
        int h = shot->height();
        int outside = 0, lit = 0;
        // Every seventh pixel in both directions is enough to find a bar that is drawn on, and
        // keeps the loop short.
        for (int y = 0; y < h; y += 7)
            for (int x = 0; x < shot->width(); x += 7) {
                // The screenshot counts rows from the top and the picture from the bottom. Of 600
                // rows, row 0 becomes 599, which lies above a picture ending at 525.
                float sy = float(h - 1 - y);
                // One pixel of margin counts as inside, so that a rounded or blended edge is not
                // taken for drawing on the bars.
                bool in = x >= p.x - 1 && x <= p.xMax() + 1 && sy >= p.y - 1 && sy <= p.yMax() + 1;
                if (in) continue;
                ++outside;
                engine::Color c = shot->pixel(x, y);
                // Adds one for a pixel whose three channels together exceed 0.05, so a nearly
                // black bar still passes.
                lit += c.r + c.g + c.b > 0.05f;
            }
        // With no sample outside the picture the check for black bars would pass without having
        // looked at anything.
        EXPECT_GT(outside, 0) << scene << " on " << size() << ": the window is not 16:9";
        EXPECT_EQ(lit, 0) << scene << " draws outside its picture on " << size();
        engine::Color middle = shot->pixel(shot->width() / 2, h / 2);
        // The film scene is held to its black bars alone; its middle may be dark.
        if (scene != "VideoPlayer") {
            EXPECT_GT(middle.r + middle.g + middle.b, 0.05f) << scene << " shows nothing";
        }
    }

    void open(const std::string& scene) {
        t.loadScene(scene);
        t.stepSeconds(2);  // past the buttons' growing in
    }
};
}  // namespace

TEST_P(LetterboxedScreens, TheHomeScreenKeepsItsButtonsTitleAndContentsInsideThePicture) {
    open("Interface");
    expectInside(picture(), "the picture");
    expectEveryButtonInside("Interface");
    expectEveryTextSizedToThePicture("Interface");
    expectBlackBars("Interface");
    auto* home = t.find("MAIN")->getComponent<MainInterface>();
    // Opens the contents on top of the running scene, then steps the world before the same checks
    // are made again on whatever is active now.
    home->cuprinsCanvas->Activate();
    t.step(2);
    expectEveryButtonInside("Interface contents");
    expectEveryTextSizedToThePicture("Interface contents");
}

TEST_P(LetterboxedScreens, TheVersionLabelScalesWithThePictureAndStaysClearOfTheSiteButton) {
    open("Interface");
    engine::GameObject& label = UI::VersionDisplayUtility::ShowAppVersion();
    t.step();
    // The texture is dropped: the call is there to have the label drawn before lastResult() is
    // read below.
    frame();
    auto* text = label.getComponentInChildren<engine::Text>();
    ASSERT_NE(text, nullptr);
    float factor = label.getComponent<engine::Canvas>()->scaleFactor();
    EXPECT_NEAR(factor, picture().height / 1080, 0.01) << size();
    // What the label draws: flush in the bottom-right corner of its rectangle.
    Rect box = text->rectTransform().screenRect();
    // The text's size is in canvas units and the factor turns it into screen pixels: 120 units at
    // 450 / 1080 are 50 pixels.
    Vector2 drawn = text->lastResult().size * factor;
    Rect ink{box.xMax() - drawn.x, box.y, drawn.x, drawn.y};
    expectInside(ink, "the version label");
    auto* site = t.find("site")->getComponent<engine::Collider2D>();
    Rect button = screenRectOf(site->bounds());
    // Two rectangles are apart when one lies wholly to one side of the other, so one true
    // comparison of the four is enough. Touching edges count as apart.
    bool apart = ink.x >= button.xMax() || ink.xMax() <= button.x || ink.y >= button.yMax() || ink.yMax() <= button.y;
    EXPECT_TRUE(apart) << "the label at " << ink.x << ", " << ink.y << " (" << ink.width << " x " << ink.height
                       << ") covers the site button on " << size();
}

TEST_P(LetterboxedScreens, TheChapterScreenAndAGameKeepTheirButtonsInsideThePicture) {
    // The scenes are opened one after another in the same world, so each is also checked after a
    // change of scene.
    for (const char* scene : {"Interface_Capitol", "cap1game1", "cap1game4"}) {
        open(scene);
        expectEveryButtonInside(scene);
        expectEveryTextSizedToThePicture(scene);
        expectBlackBars(scene);
    }
}

TEST_P(LetterboxedScreens, FilmsAreLetterboxedWithTheirBackAndSkipButtonsOnThePicture) {
    Video::MovieConfig::Create("logo.mp4", "Interface", "Interface", true, false, true, false, false,
                               Video::MovieConfig::MovieType::NORMAL, false);
    t.loadScene("VideoPlayer");
    // The player exists as soon as the scene is loaded, and gets the settings before the first
    // step. The fixture's destructor takes the pointer away again.
    t.world.findObjectOfType<Video::FullscreenPlayer>()->settings = &settings;
    t.step(3);
    auto* display = t.world.findObjectOfType<engine::VideoDisplay>();
    ASSERT_NE(display, nullptr);
    Rect film = screenRectOf(display->bounds());
    Rect p = picture();
    EXPECT_NEAR(film.x, p.x, 1.5f) << size();
    EXPECT_NEAR(film.width, p.width, 1.5f) << size() << ": the film fills the picture, not more";
    EXPECT_NEAR(film.height, p.height, 1.5f) << size();
    expectEveryButtonInside("VideoPlayer");
    expectBlackBars("VideoPlayer");
}

// All three windows are narrower than 16:9, so the bars lie above and below the picture. The
// generator names each case by its size, such as 800x600, which keeps to the letters and digits
// that gtest allows in names.
INSTANTIATE_TEST_SUITE_P(NotSixteenByNine, LetterboxedScreens, ::testing::Values(WindowSize{800, 600}, WindowSize{1000, 1000}, WindowSize{320, 240}),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });
