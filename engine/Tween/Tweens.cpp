/*
 * Makes tweens for common changes and controls them by target. Each maker wraps a getter and a
 * setter in a core, ties it to its target and hands it to the current world's manager, which moves
 * it from the next advance on. Start values are read when the delay ends, not when the tween is
 * made. The control functions look the manager up without creating one, and act on what it finds.
 */
#include "engine/Tween/Tweens.h"

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Tween/CallTween.h"
#include "engine/Tween/JumpTween.h"
#include "engine/Tween/SequenceCore.h"
#include "engine/Tween/TweenManager.h"

namespace engine::Tweens {

namespace {

// Creates the manager if the world has none, so it is used where tweens or seeds are set up.
TweenManager& manager() { return TweenManager::of(World::current()); }

// The remainder lies between -180 and 180: from 350 to 10 the difference of -340 becomes 20, and
// the turn ends at 370 instead of running backwards.
float shortWay(float from, float to) { return from + std::remainder(to - from, 360.0f); }

Tween transformTween(Transform& t, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to,
                     double duration) {
    return Tweens::to<Vector3>(t, std::move(get), std::move(set), to, duration);
}

Tween axisTween(Transform& t, bool local, int axis, float to, double duration) {
    // Holds t by reference, so t must also be the tween's target: goTo then ends the tween,
    // without calling these, once t is gone.
    auto get = [&t, local, axis] {
        Vector3 p = local ? t.localPosition() : t.position();
        return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
    };
    auto set = [&t, local, axis](float v) {
        // Reads the whole position afresh and replaces one axis, so tweens on different axes can
        // run side by side.
        Vector3 p = local ? t.localPosition() : t.position();
        (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = v;
        local ? t.setLocalPosition(p) : t.setPosition(p);
    };
    return Tweens::to<float>(t, get, set, to, duration);
}

Tween rotation(Transform& t, bool local, Vector3 to, double duration, RotateMode mode) {
    auto get = [&t, local] { return local ? t.localEulerAngles() : t.eulerAngles(); };
    auto set = [&t, local](Vector3 e) { local ? t.setLocalEulerAngles(e) : t.setEulerAngles(e); };
    // Built directly rather than through to(), because adjustEnd has to be set on the core.
    auto core = std::make_shared<PropertyTween<Vector3>>(get, set, to);
    core->duration = duration;
    // The short way depends on the start angles, so it is worked out when the tween begins. In
    // another mode the end is taken as given: from 0 to 720 makes two full turns.
    if (mode == RotateMode::Shortest)
        core->adjustEnd = [](Vector3 s, Vector3 e) {
            return Vector3{shortWay(s.x, e.x), shortWay(s.y, e.y), shortWay(s.z, e.z)};
        };
    return detail::start(core, &t);
}

Tween shake(Transform& t, bool rotationShake, double duration, ShakeTween::Settings s) {
    auto get = [&t, rotationShake] { return rotationShake ? t.localEulerAngles() : t.localPosition(); };
    auto set = [&t, rotationShake](Vector3 v) { rotationShake ? t.setLocalEulerAngles(v) : t.setLocalPosition(v); };
    // The seed is drawn here, so after setRandomSeed the same shakes made in the same order
    // repeat. The duration goes to the constructor because the number of swings depends on it.
    auto core = std::make_shared<ShakeTween>(get, set, duration, s, manager().nextSeed());
    return detail::start(core, &t);
}

template <class Fn>
int forTarget(const Object& target, Fn fn) {
    // Without a manager there are no tweens, so asking doesn't create one.
    TweenManager* m = TweenManager::find(World::current());
    if (!m) return 0;
    auto found = m->tweensOf(target);
    for (auto& core : found) fn(*core);
    // Counts the tweens found, including any that an earlier call of fn in this loop has already
    // ended.
    return int(found.size());
}

}  // namespace

Tween detail::start(std::shared_ptr<TweenCore> core, const Object* target) {
    Tween handle(core);
    if (target) handle.setTarget(*target);
    // Nothing is applied yet, so settings chained on the returned handle are in place before the
    // first step. The handle took its own share of the core above, which leaves this one free to
    // move.
    manager().add(std::move(core));
    return handle;
}

Tween move(Transform& t, Vector3 to, double duration) {
    return transformTween(t, [&t] { return t.position(); }, [&t](Vector3 p) { t.setPosition(p); }, to, duration);
}

Tween localMove(Transform& t, Vector3 to, double duration) {
    return transformTween(t, [&t] { return t.localPosition(); }, [&t](Vector3 p) { t.setLocalPosition(p); }, to,
                          duration);
}

Tween moveX(Transform& t, float to, double duration) { return axisTween(t, false, 0, to, duration); }
Tween moveY(Transform& t, float to, double duration) { return axisTween(t, false, 1, to, duration); }
Tween moveZ(Transform& t, float to, double duration) { return axisTween(t, false, 2, to, duration); }
Tween localMoveX(Transform& t, float to, double duration) { return axisTween(t, true, 0, to, duration); }
Tween localMoveY(Transform& t, float to, double duration) { return axisTween(t, true, 1, to, duration); }
Tween localMoveZ(Transform& t, float to, double duration) { return axisTween(t, true, 2, to, duration); }

Tween scale(Transform& t, Vector3 to, double duration) {
    return transformTween(t, [&t] { return t.localScale(); }, [&t](Vector3 s) { t.setLocalScale(s); }, to, duration);
}

Tween scale(Transform& t, float to, double duration) { return scale(t, Vector3{to, to, to}, duration); }

Tween rotate(Transform& t, Vector3 to, double duration, RotateMode mode) {
    return rotation(t, false, to, duration, mode);
}

Tween localRotate(Transform& t, Vector3 to, double duration, RotateMode mode) {
    return rotation(t, true, to, duration, mode);
}

Tween jump(Transform& t, Vector3 to, float height, int count, double duration) {
    auto core = std::make_shared<JumpTween>([&t] { return t.position(); }, [&t](Vector3 p) { t.setPosition(p); }, to,
                                            height, count);
    // A core's duration is 0 by default, which would put the whole jump into one step.
    core->duration = duration;
    return detail::start(core, &t);
}

Tween shakePosition(Transform& t, double duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return shake(t, false, duration, {strength, vibrato, randomness, fadeOut});
}

Tween shakeRotation(Transform& t, double duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    // Strength is in degrees here, added to the local Euler angles.
    return shake(t, true, duration, {strength, vibrato, randomness, fadeOut});
}

Tween color(const Object& target, std::function<Color()> get, std::function<void(Color)> set, Color to,
            double duration) {
    return Tweens::to<Color>(target, std::move(get), std::move(set), to, duration);
}

Tween fade(const Object& target, std::function<Color()> get, std::function<void(Color)> set, float alpha,
           double duration) {
    // Only the alpha moves; the colour is read each time, so a colour tween may run beside it.
    auto getAlpha = [get] { return get().a; };
    auto setAlpha = [get, set](float a) {
        Color c = get();
        c.a = a;
        set(c);
    };
    return Tweens::to<float>(target, getAlpha, setAlpha, alpha, duration);
}

Tween anchorPos(const Object& target, std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to,
                double duration) {
    return Tweens::to<Vector2>(target, std::move(get), std::move(set), to, duration);
}

Tween delayedCall(double delay, std::function<void()> fn) {
    auto core = std::make_shared<CallTween>(std::move(fn));
    // The wait is the tween's own delay. With no target set, lookups by target don't find it; the
    // handle and killAll still reach it.
    core->delay = delay < 0 ? 0 : delay;
    return detail::start(core, nullptr);
}

Sequence sequence() {
    auto core = std::make_shared<SequenceCore>();
    // Add tweens before the manager's next advance: with no length and no delay, the sequence
    // would end there.
    manager().add(core);
    return Sequence(core);
}

int kill(const Object& target, bool complete) {
    // When completing, the handlers run inside this call.
    return forTarget(target, [complete](TweenCore& t) { t.kill(complete); });
}

int complete(const Object& target) { return kill(target, true); }

int pause(const Object& target) {
    return forTarget(target, [](TweenCore& t) { t.playing = false; });
}

int play(const Object& target) {
    return forTarget(target, [](TweenCore& t) { t.playing = true; });
}

int rewind(const Object& target) {
    // Leaves the tweens paused, so play is needed to run them again.
    return forTarget(target, [](TweenCore& t) { t.rewind(); });
}

// Paused tweens and those still in their delay count too.
bool isTweening(const Object& target) { return forTarget(target, [](TweenCore&) {}) > 0; }

int killAll(bool complete) {
    TweenManager* m = TweenManager::find(World::current());
    if (!m) return 0;
    // Holds only top-level tweens, as nested ones end with their sequence. Tweens that completion
    // handlers add during the loop are not in this copy and keep running.
    auto every = m->all();
    for (auto& t : every) t->kill(complete);
    return int(every.size());
}

size_t activeCount() {
    TweenManager* m = TweenManager::find(World::current());
    return m ? m->activeCount() : 0;
}

// May create the manager, so a seed set before the first tween still holds.
void setRandomSeed(uint64_t seed) { manager().setSeed(seed); }

}  // namespace engine::Tweens
