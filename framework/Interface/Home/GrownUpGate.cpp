/*
 * Lets a click through to a button only after a long enough press. start installs a filter on the
 * object's MouseEventSystem; that filter, allows, notes press and release and holds back ordinary
 * clicks, while update counts the held time and draws the ring. When the time is reached, open
 * sends a click of its own, which passes because opening_ is set during that dispatch. A release
 * before then shows the hint. If the settings switch the gate off, no filter is installed.
 */
#include "framework/Interface/Home/GrownUpGate.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>
#include <vector>

#include "engine/Core/Time.h"
#include "engine/Input/Input.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Platform/Console.h"
#include "engine/Render/Camera.h"
#include "engine/Resources/Resources.h"
#include "engine/Scene/ComponentRegistry.h"
#include "framework/Sound/SoundManager.h"

namespace OskUtils::Interface {

using Events::MouseEventType;

REGISTER_COMPONENT(GrownUpGate);

namespace {
// product.json's "grownUpGate": on unless "enabled" is false; "holdSeconds" if a positive number.
struct GateSetting {
    bool enabled = true;
    // 0 means no time was given, and start then keeps the scene's holdSeconds.
    double holdSeconds = 0;
};
GateSetting gateSetting() {
    GateSetting s;
    const engine::Json* product = engine::Resources::contentJson("product.json");
    if (!product || !product->is_object()) return s;
    auto it = product->find("grownUpGate");
    if (it == product->end()) return s;
    if (!it->is_object()) {
        engine::Console::logError("product.json: \"grownUpGate\" is not an object; the grown-up gate stays on");
        return s;
    }
    if (auto e = it->find("enabled"); e != it->end()) {
        if (e->is_boolean()) s.enabled = e->get<bool>();
        else engine::Console::logError("product.json: \"grownUpGate\".\"enabled\" is not true or false; the grown-up gate stays on");
    }
    if (auto h = it->find("holdSeconds"); h != it->end()) {
        if (h->is_number() && h->get<double>() > 0 && h->get<double>() <= 30) s.holdSeconds = h->get<double>();
        else engine::Console::logError("product.json: \"grownUpGate\".\"holdSeconds\" is not a number of seconds from 0 to 30; the scene's time stays");
    }
    return s;
}

bool pointerHeld() { return engine::Input::getMouseButton(0) || engine::Input::touchCount() > 0; }
}  // namespace

void GrownUpGate::start() {
    GateSetting setting = gateSetting();
    showRing(0);
    if (hint) hint->setActive(false);
    if (!setting.enabled) return;
    if (setting.holdSeconds > 0) holdSeconds = float(setting.holdSeconds);
    active_ = true;
    events_ = &gameObject().getOrAddComponent<Events::MouseEventSystem>();
    // Should the filter be called once the gate is gone, the empty Ref lets the event through.
    events_->gate = [self = engine::Ref<GrownUpGate>(this)](MouseEventType type) { return !self || self->allows(type); };
}

void GrownUpGate::onDestroy() {
    if (events_) events_->gate = nullptr;
}

bool GrownUpGate::allows(MouseEventType type) {
    switch (type) {
        case MouseEventType::DOWN:
            holding_ = true;
            held_ = 0;
            return true;
        case MouseEventType::UP:
            if (holding_) {
                letGo();
                // held_ keeps its value through letGo, so showHint can still compare it with
                // holdSeconds.
                showHint();
            }
            return true;
        case MouseEventType::CLICK:
        case MouseEventType::DOUBLE_CLICK:
            // The click that follows a release is refused here; opening_ is true only inside open.
            return opening_;
        default:
            return true;
    }
}

void GrownUpGate::update() {
    if (hintLeft_ > 0 && (hintLeft_ -= engine::Time::unscaledDeltaTime()) <= 0 && hint) hint->setActive(false);
    if (!holding_) return;
    // A press that slides off or loses its pointer ends without a hint: with holding_ false, a
    // later UP skips showHint.
    if (!pointerHeld() || !pointerStillOn()) {
        letGo();
        return;
    }
    held_ += engine::Time::unscaledDeltaTime();
    showRing(std::min(1.0, held_ / holdSeconds));
    if (held_ >= holdSeconds) open();
}

bool GrownUpGate::pointerStillOn() const {
    auto* collider = getComponent<engine::Collider2D>();
    engine::Camera* camera = engine::Camera::main();
    // Without a collider or a camera the place cannot be tested, so the press counts as still on
    // the button.
    if (!collider || !camera) return true;
    engine::Vector3 at = camera->screenToWorldPoint(engine::Input::mousePosition());
    if (engine::Input::touchCount() > 0) {
        engine::Vector2 touch = engine::Input::getTouch(0).position;
        at = camera->screenToWorldPoint({touch.x, touch.y, 0});
    }
    return collider->overlapPoint({at.x, at.y});
}

// An arc from the top, clockwise, as far as the press has come.
void GrownUpGate::showRing(double fraction) {
    if (!ring) return;
    ring->setEnabled(fraction > 0);
    std::vector<engine::Vector3> points;
    // Half way gives 24 steps and 25 points, ending at the bottom; a full ring takes 48 steps, and
    // a tiny arc still gets 2.
    int steps = std::max(2, int(std::ceil(fraction * 48)));
    for (int i = 0; i <= steps && fraction > 0; ++i) {
        double angle = std::numbers::pi / 2 - 2 * std::numbers::pi * fraction * i / steps;
        points.push_back({float(ringRadius * std::cos(angle)), float(ringRadius * std::sin(angle)), 0});
    }
    ring->setPositions(std::move(points));
}

void GrownUpGate::letGo() {
    holding_ = false;
    showRing(0);
}

void GrownUpGate::open() {
    // holding_ goes false first, so update stops counting and the UP after this click brings no
    // hint.
    letGo();
    if (!events_) return;
    opening_ = true;
    events_->dispatchMouse(MouseEventType::CLICK);
    opening_ = false;
}

void GrownUpGate::showHint() {
    if (held_ >= holdSeconds) return;
    if (hint) hint->setActive(true);
    hintLeft_ = hintSeconds;
    if (!hintVoice) return;
    auto sounds = Sound::SoundManager::getInstance();
    sounds->Play(sounds->addSound(hintVoice, Sound::SoundManager::VOICE));
}

}  // namespace OskUtils::Interface
