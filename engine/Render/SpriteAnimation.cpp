/*
 * Plays a list of sprites by writing the current one into the object's SpriteRenderer as time
 * passes. play() resets the clock and enters frame 0; update() then feeds the frame time to
 * advance(), which calls enter() for each frame passed. Entering a frame changes the picture first
 * and raises its events after, so handlers see the new frame.
 */
#include "engine/Render/SpriteAnimation.h"

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Platform/Console.h"
#include "engine/Render/AnimationMessages.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Scene/ComponentRegistry.h"

namespace engine {

REGISTER_COMPONENT(SpriteAnimation);

void SpriteAnimation::reflect(Fields<SpriteAnimation>& f) {
    f.field("frames", &SpriteAnimation::frames)
        .field("atlas", &SpriteAnimation::atlas)
        .field("frameRate", &SpriteAnimation::frameRate)
        .field("loop", &SpriteAnimation::loop)
        .field("playOnStart", &SpriteAnimation::playOnStart)
        .field("speed", &SpriteAnimation::speed)
        .field("events", &SpriteAnimation::events);
}

int SpriteAnimation::frameCount() const {
    if (!frames.empty()) return int(frames.size());
    return atlas ? int(atlas->spriteCount()) : 0;
}

// No range check: `i` must lie in 0..frameCount()-1, which also rules out a null atlas.
const std::shared_ptr<Sprite>& SpriteAnimation::frameAt(int i) const {
    return !frames.empty() ? frames[size_t(i)] : atlas->getSprites()[size_t(i)];
}

void SpriteAnimation::onEnable() {
    if (playOnStart) play();
}

void SpriteAnimation::play() {
    playing_ = frameCount() > 0;
    time_ = 0;
    frame_ = 0;
    if (playing_) enter(0);
}

void SpriteAnimation::stop() { playing_ = false; }

void SpriteAnimation::enter(int frame) {
    frame_ = frame;
    if (auto* r = getComponent<SpriteRenderer>()) r->sprite = frameAt(frame);
    // A handler may destroy this component, so `self` is tested after each call before members are
    // touched again.
    Ref<Component> self(*this);
    for (const FrameEvent& e : events) {
        if (e.frame != frame) continue;
        eventRaised.invoke(e);
        if (!self) return;
        if (!e.function.empty() && !AnimationMessages::send(gameObject(), e.function, e.argument))
            Console::logWarning("Animation event '" + e.function + "' of '" + gameObject().path() + "' found no method to call");
        if (!self) return;
    }
}

void SpriteAnimation::advance(float dt) {
    int n = frameCount();
    if (!playing_ || n == 0 || frameRate <= 0) return;
    // The small addition absorbs rounding in the summed time: 2.99999 frames counts as frame 3,
    // not 2.
    auto frameOf = [this](float t) { return int(std::floor(t * frameRate + 1e-4f)); };
    // Frames are counted from the start without wrapping. At 12 frames per second a step of 0.25 s
    // from 0 gives target 3, so frames 1, 2 and 3 are entered.
    int absolute = frameOf(time_);
    time_ += dt * speed;
    int target = frameOf(time_);
    Ref<Component> self(*this);
    // Every frame passed is entered, so that no event is skipped on a slow frame.
    while (absolute < target) {
        ++absolute;
        // With 4 frames, count 4 ends a one-shot run and frame 3 stays shown. `playing_` is
        // cleared before the event, so a handler can call play() again.
        if (!loop && absolute >= n) {
            playing_ = false;
            finished.invoke();
            return;
        }
        enter(absolute % n);
        // An event may have called stop() or destroyed the component; the remaining frames are
        // then dropped.
        if (!self || !playing_) return;
    }
}

void SpriteAnimation::update() { advance(float(Time::deltaTime())); }

}  // namespace engine
