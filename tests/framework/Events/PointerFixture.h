#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Physics/BoxCollider2D.h"
#include "engine/Platform/Screen.h"
#include "engine/Render/Camera.h"
#include "engine/Render/SortingLayer.h"
#include "engine/Render/SpriteRenderer.h"
#include "framework/Events/MouseEventProccessor.h"
#include "framework/Events/MouseEventSystem.h"
#include "tests/support/TestWorld.h"

// One square reacting piece (2 x 2 units), all of it optional but the name.
struct Piece {
    std::string name;
    std::string layer = "Default";
    int order = 0;
    bool renderer = true;
    bool events = true;
    engine::Vector3 at{0, 0, 0};
};
inline Piece on(std::string name, std::string layer, int order) {
    return {.name = std::move(name), .layer = std::move(layer), .order = order};
}

// The screen pixel of a world point.
inline engine::Vector2 screenOf(engine::Vector2 world) { return {960 + 100 * world.x, 540 + 100 * world.y}; }

// A scene of square reacting pieces seen by a main camera at the origin on a 1920 x 1080
// screen (100 pixels per unit, world (0, 0) at pixel (960, 540)). Every event a piece
// hears goes into `heard` as "Name:TYPE".
class PointerTest : public ::testing::Test {
protected:
    PointerTest() {
        engine::Screen::setFixedSize(1920, 1080);
        engine::GameObject& cam = tw.world.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 0, -10});
        cam.addComponent<engine::Camera>();
    }
    ~PointerTest() override { engine::SortingLayer::setLayers({}); }

    engine::GameObject& place(const Piece& p) {
        engine::GameObject& go = tw.world.createObject(p.name);
        go.transform().setPosition(p.at);
        go.addComponent<engine::BoxCollider2D>().size = {2, 2};
        if (p.renderer) {
            auto& r = go.addComponent<engine::SpriteRenderer>();
            r.sortingLayerName = p.layer;
            r.sortingOrder = p.order;
        }
        if (p.events) listen(go.addComponent<OskUtils::Events::MouseEventSystem>());
        return go;
    }

    template <class E>
    void listen(E& events) {
        std::string name = events.gameObject().name();
        events.MouseEvent.add([this, name](auto*, OskUtils::Events::MouseEventType type) {
            heard.push_back(name + ":" + OskUtils::Events::mouseEventTypeName(type));
        });
    }

    OskUtils::Events::MouseEventProccessor& processor() { return OskUtils::Events::MouseEventProccessor::Instance(); }

    // What the pieces heard in the next frame.
    std::vector<std::string> frame() {
        heard.clear();
        tw.step();
        return heard;
    }

    TestWorld tw;
    std::vector<std::string> heard;
};

using Heard = std::vector<std::string>;
