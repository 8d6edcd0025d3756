#pragma once
#include "engine/Core/Component.h"
#include "engine/Core/Math.h"

// A component with a colour, as sprites and texts have.
class Tinted : public engine::Component {
public:
    engine::Color color() const { return color_; }
    void setColor(engine::Color c) { color_ = c; }

private:
    engine::Color color_ = engine::Color::white();
};

// A component with a colour field, as the sprite and text renderers have.
class Painted : public engine::Component {
public:
    engine::Color color = engine::Color::white();
};

// A component with an anchored position, as UI rectangles have.
class Anchored : public engine::Component {
public:
    engine::Vector2 anchoredPosition() const { return at_; }
    void setAnchoredPosition(engine::Vector2 p) { at_ = p; }

private:
    engine::Vector2 at_;
};
