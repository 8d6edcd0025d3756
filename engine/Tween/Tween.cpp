/*
 * Forwards handle calls to the shared core, so a change made through one copy shows in all of
 * them. Settings are plain writes that the core reads when it next moves; ending and rewinding are
 * left to the core, which ignores them once it is inactive.
 */
#include "engine/Tween/Tween.h"

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"

namespace engine {

Tween& Tween::setEase(Ease ease) {
    if (core_) core_->ease = ease;
    return *this;
}

Tween& Tween::setDelay(double seconds) {
    if (core_) core_->delay = seconds < 0 ? 0 : seconds;
    return *this;
}

Tween& Tween::setLoops(int count, LoopType type) {
    if (core_) {
        // Any negative count becomes -1, and 0 becomes a single pass.
        core_->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        core_->loopType = type;
    }
    return *this;
}

Tween& Tween::onComplete(std::function<void()> fn) {
    if (core_) core_->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::setUnscaled(bool unscaled) {
    if (core_) core_->unscaled = unscaled;
    return *this;
}

Tween& Tween::setTarget(const Object& target) {
    if (!core_) return *this;
    auto* c = dynamic_cast<const Component*>(&target);
    // A component's owner is its game object, so looking up tweens by that object also finds those
    // on its components.
    core_->setTarget(target, c ? static_cast<const Object&>(c->gameObject()) : target);
    return *this;
}

Tween& Tween::from() {
    // For a property tween this works only before it has started.
    if (core_) core_->makeFrom();
    return *this;
}

void Tween::play() {
    if (core_) core_->playing = true;
}

void Tween::pause() {
    if (core_) core_->playing = false;
}

bool Tween::isPlaying() const { return core_ && core_->isActive() && core_->playing; }
bool Tween::isActive() const { return core_ && core_->isActive(); }

void Tween::kill(bool complete) {
    if (core_) core_->kill(complete);
}

void Tween::rewind() {
    if (core_) core_->rewind();
}

void Tween::restart() {
    // Rewinding pauses, so play has to come second.
    rewind();
    play();
}

double Tween::elapsed() const { return core_ ? core_->position() : 0; }
double Tween::totalTime() const { return core_ ? core_->totalTime() : 0; }

}  // namespace engine
