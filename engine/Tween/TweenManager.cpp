/*
 * Holds the world's tweens and moves the playing ones once per frame. Tweens that have ended or
 * joined a sequence are passed over everywhere and leave the list at the end of the next advance.
 * Lookups return copies of the shared pointers, so callers may end tweens while going through the
 * result.
 */
#include "engine/Tween/TweenManager.h"

#include <algorithm>
#include <limits>

#include "engine/Core/World.h"
#include "engine/Tween/SequenceCore.h"

namespace engine {

TweenManager::~TweenManager() {
    // Handles may outlive the world; their tweens end here.
    for (auto& t : tweens_) t->kill(false);
}

TweenManager& TweenManager::of(World& world) {
    if (TweenManager* m = find(world)) return *m;
    auto made = std::make_unique<TweenManager>(world);
    TweenManager& ref = *made;
    world.addSubsystem(std::move(made));
    return ref;
}

TweenManager* TweenManager::find(const World& world) { return world.subsystem<TweenManager>(); }

void TweenManager::add(std::shared_ptr<TweenCore> tween) {
    // A nested tween is refused because its sequence already drives it.
    if (tween && !tween->parent) tweens_.push_back(std::move(tween));
}

void TweenManager::advance(double dt) {
    double unscaledDt = world_.clock().unscaledDeltaTime();
    // Tweens made by a completion handler wait for the next frame.
    auto running = tweens_;
    for (auto& t : running) {
        // Checked right before each step, as a handler run earlier in this loop may have killed,
        // paused or nested the tween.
        if (!t->isActive() || t->parent || !t->playing) continue;
        t->advance(t->unscaled ? unscaledDt : dt);
    }
    // A nested tween lives on through its sequence, which shares ownership.
    std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) { return !t->isActive() || t->parent; });
}

double TweenManager::idleFor() const {
    for (const auto& t : tweens_)
        if (t->isActive() && !t->parent && t->playing) return 0;
    // With nothing playing there is no time by which the tweens need a frame.
    return std::numeric_limits<double>::infinity();
}

std::vector<std::shared_ptr<TweenCore>> TweenManager::all() const {
    std::vector<std::shared_ptr<TweenCore>> out;
    for (auto& t : tweens_)
        if (t->isActive() && !t->parent) out.push_back(t);
    return out;
}

std::vector<std::shared_ptr<TweenCore>> TweenManager::tweensOf(const Object& target) const {
    std::vector<std::shared_ptr<TweenCore>> out;
    std::vector<std::shared_ptr<TweenCore>> every;
    for (auto& t : tweens_) {
        if (!t->isActive() || t->parent) continue;
        every.push_back(t);
        // Nested tweens are reached only through their sequence, so none is listed twice.
        if (auto* seq = dynamic_cast<const SequenceCore*>(t.get())) seq->collect(every);
    }
    for (auto& t : every)
        if (t->isActive() && t->targets(target.instanceId())) out.push_back(t);
    return out;
}

// Counts paused tweens too, and a sequence as one whatever it holds.
size_t TweenManager::activeCount() const { return all().size(); }

}  // namespace engine
