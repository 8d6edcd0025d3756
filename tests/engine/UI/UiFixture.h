#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Platform/Screen.h"
#include "engine/UI/RectTransform.h"
#include "tests/support/TestWorld.h"

// A test world on a 1920 x 1080 screen (put back afterwards) with helpers to find UI
// elements and point at them.
class UiTest : public ::testing::Test {
protected:
    UiTest() { engine::Screen::setFixedSize(1920, 1080); }
    ~UiTest() override { engine::Screen::setFixedSize(1920, 1080); }

    TestWorld tw;

    engine::GameObject& object(const std::string& path) {
        engine::GameObject* go = tw.find(path);
        EXPECT_NE(go, nullptr) << path;
        return *go;
    }
    template <class T>
    T& component(const std::string& path) {
        T* c = object(path).getComponent<T>();
        EXPECT_NE(c, nullptr) << path;
        return *c;
    }
    // The middle of an element on the screen.
    engine::Vector2 centreOf(const std::string& path) {
        engine::Rect r = component<engine::RectTransform>(path).screenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // Press, a frame, release, a frame.
    void click(engine::Vector2 at) {
        tw.mouseDown(at);
        tw.step();
        tw.mouseUp(at);
        tw.step();
    }
};

// Element rectangles are compared to a thousandth of a pixel.
inline void expectRect(const engine::Rect& got, const engine::Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3) << what;
}
