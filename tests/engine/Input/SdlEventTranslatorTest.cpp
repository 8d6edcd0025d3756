/*
 * Feeds hand-built SDL events to SdlEventTranslator and checks the InputEvents that come back,
 * without opening a window. The builders in the unnamed namespace fill just the event fields these
 * tests depend on. A translator keeps the window size and the fingers that are down between calls,
 * so the order of calls within a test matters: a finger has to go down before its motion gives an
 * event.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/Input/SdlEventTranslator.h"

using namespace engine;

namespace {
using K = InputEvent::Kind;

// x and y are fractions of the window measured from the top left, as SDL gives them for touches.
// SDL_Event is a union whose members share the leading type field, so filling tfinger afterwards
// leaves e.type intact.
SDL_Event finger(uint32_t type, int64_t id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event button(uint32_t type, uint8_t b, int x, int y, uint32_t which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = b;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}
SDL_Event key(uint32_t type, SDL_Keycode k, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    e.key.repeat = repeat;
    return e;
}
}  // namespace

TEST(SdlEventTranslator, FingersGetSmallNumbersFromZeroAndScreenPixelsFromTheBottom) {
    SdlEventTranslator t;
    t.setWindowSize(1920, 1080, 1920, 1080);
    auto a = t.translate(finger(SDL_FINGERDOWN, 91234, 0.25f, 0.25f));
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].kind, K::TouchDown);
    EXPECT_EQ(a[0].button, 0);
    // 0.25 × 1920 = 480, and y is turned over: (1 - 0.25) × 1080 = 810.
    EXPECT_EQ(a[0].position, Vector2(480, 810));
    auto b = t.translate(finger(SDL_FINGERDOWN, 777, 0.5f, 0.5f));
    EXPECT_EQ(b[0].button, 1);
    t.translate(finger(SDL_FINGERUP, 91234, 0.25f, 0.25f));
    // The freed number goes to the next finger.
    EXPECT_EQ(t.translate(finger(SDL_FINGERDOWN, 5, 0, 0))[0].button, 0);
    EXPECT_EQ(t.translate(finger(SDL_FINGERMOTION, 777, 0.5f, 0.6f))[0].button, 1);
    EXPECT_TRUE(t.translate(finger(SDL_FINGERMOTION, 4242, 0.5f, 0.6f)).empty()) << "unknown finger";
    // Fingers 777 and 5 remain; the motion of 4242 must not have registered it.
    EXPECT_EQ(t.fingersDown(), 2u);
}

TEST(SdlEventTranslator, MouseButtonsAndHighDensityWindows) {
    SdlEventTranslator t;
    t.setWindowSize(960, 540, 1920, 1080);  // two drawing pixels per window unit
    auto e = t.translate(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 40));
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].kind, K::MouseDown);
    // SDL numbers left, middle and right 1, 2 and 3, but here right is 1 and middle is 2, so
    // subtracting one would swap them.
    EXPECT_EQ(e[0].button, 1);
    // Both axes double, and y is flipped in drawing pixels: 1080 - 40 × 2 = 1000.
    EXPECT_EQ(e[0].position, Vector2(200, 1000));
    EXPECT_EQ(t.translate(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 0, 0))[0].button, 2);
    EXPECT_TRUE(t.translate(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 0, 0)).empty());
    EXPECT_TRUE(t.translate(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0, SDL_TOUCH_MOUSEID)).empty())
        << "SDL's mouse copy of a touch would count it twice";
}

TEST(SdlEventTranslator, KeysMapToKeyCodesAndRepeatsAreNotNewPresses) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode code;
    };
    // The letters check both ends of their range. SDL orders the keypad digits 1 to 9 and then 0,
    // so Keypad0 needs its own check: an offset counted from SDLK_KP_0 would go wrong.
    const Case cases[] = {{SDLK_ESCAPE, KeyCode::Escape}, {SDLK_RETURN, KeyCode::Return}, {SDLK_a, KeyCode::A},
                          {SDLK_z, KeyCode::Z},           {SDLK_1, KeyCode::Alpha1},      {SDLK_UP, KeyCode::UpArrow},
                          {SDLK_LEFT, KeyCode::LeftArrow}, {SDLK_KP_5, KeyCode::Keypad5}, {SDLK_KP_0, KeyCode::Keypad0},
                          {SDLK_F12, KeyCode::F12},       {SDLK_SPACE, KeyCode::Space},   {SDLK_LSHIFT, KeyCode::LeftShift}};
    for (const Case& c : cases) EXPECT_EQ(SdlEventTranslator::keyCode(c.sdl), c.code) << SDL_GetKeyName(c.sdl);
    SdlEventTranslator t;
    EXPECT_EQ(t.translate(key(SDL_KEYDOWN, SDLK_ESCAPE))[0].kind, K::KeyDown);
    EXPECT_TRUE(t.translate(key(SDL_KEYDOWN, SDLK_ESCAPE, true)).empty());
    EXPECT_EQ(t.translate(key(SDL_KEYUP, SDLK_ESCAPE))[0].kind, K::KeyUp);
    EXPECT_EQ(keyCodeName(KeyCode::Escape), "Escape");
}

TEST(SdlEventTranslator, WindowEnterAndLeaveTellWhetherTheMouseIsOver) {
    SdlEventTranslator t;
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_LEAVE;
    EXPECT_EQ(t.translate(e)[0].kind, K::MouseLeave);
    e.window.event = SDL_WINDOWEVENT_ENTER;
    EXPECT_EQ(t.translate(e)[0].kind, K::MouseEnter);
    e.window.event = SDL_WINDOWEVENT_MOVED;
    EXPECT_TRUE(t.translate(e).empty());
}
