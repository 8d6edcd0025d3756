#pragma once
#include <functional>
#include <memory>

#include "engine/Tween/Ease.h"
#include "engine/Tween/LoopType.h"
#include "engine/Tween/TweenCore.h"

namespace engine {

class Object;

// A handle to a running tween; copies share it, and an empty or finished handle ignores
// every call. The settings chain:
//   Tweens::move(t, {1, 2, 0}, 0.5).setEase(Ease::OutBack).setDelay(0.2).onComplete(done);
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

    Tween& setEase(Ease ease);
    Tween& setDelay(double seconds);
    // `count` passes in all; -1 for endless.
    Tween& setLoops(int count, LoopType type = LoopType::Restart);
    // Runs once, when the last pass ends or when the tween is killed with completing.
    Tween& onComplete(std::function<void()> fn);
    // Runs on real time, untouched by the time scale.
    Tween& setUnscaled(bool unscaled = true);
    // Ties it to an object: it ends quietly when the object goes, and kill by target finds it.
    Tween& setTarget(const Object& target);
    // Plays from the given end to the value it has now, which it takes at once.
    Tween& from();

    void play();
    void pause();
    bool isPlaying() const;
    bool isActive() const;
    // Ends it; with `complete`, first jumps to the end and runs the completion callback.
    void kill(bool complete = false);
    void complete() { kill(true); }
    // Back to the start (the delay included), paused.
    void rewind();
    void restart();

    double elapsed() const;    // seconds since the start, the delay included
    double totalTime() const;  // delay and loops; infinite when endless
    bool valid() const { return core_ != nullptr; }
    const std::shared_ptr<TweenCore>& core() const { return core_; }

protected:
    std::shared_ptr<TweenCore> core_;
};

}  // namespace engine
