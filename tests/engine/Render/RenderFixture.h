#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/Platform/Screen.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/Texture.h"
#include "engine/Window/Window.h"
#include "tests/support/TestWorld.h"

// A test world that draws real pixels: a headless window (SDL's offscreen driver and the
// software renderer) of the given size, installed as the screen, and the render system.
class RenderFixture : public ::testing::Test {
protected:
    explicit RenderFixture(int width = 1920, int height = 1080) {
        engine::WindowOptions o;
        o.headless = true;
        o.width = width;
        o.height = height;
        std::string error;
        window = engine::Window::open(o, error);
        if (!window) ADD_FAILURE() << error;
        engine::Screen::setBackend(window.get());
        auto rs = std::make_unique<engine::RenderSystem>(window->device());
        renderer = rs.get();
        t.world.addSubsystem(std::move(rs));
    }
    ~RenderFixture() override { engine::Screen::setBackend(nullptr); }

public:
    struct Rgb {
        int r, g, b;
    };

protected:

    // Draws the current state and reads it back.
    std::shared_ptr<engine::Texture> frame() { return renderer->capture(); }

    // Pixel (x, y) from the top-left corner as 0..255 channels.
    static Rgb rgb(const engine::Texture& t, int x, int y) {
        engine::Color c = t.pixel(x, y);
        return {int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f)};
    }
    static bool near(Rgb a, Rgb b, int tolerance = 12) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }

    std::unique_ptr<engine::Window> window;
    TestWorld t;  // after the window: the world goes first, before the device it draws on
    engine::RenderSystem* renderer = nullptr;
};

inline std::ostream& operator<<(std::ostream& o, const RenderFixture::Rgb& c) {
    return o << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}
