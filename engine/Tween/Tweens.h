#pragma once
#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/Core/Math.h"
#include "engine/Core/Object.h"
#include "engine/Tween/PropertyTween.h"
#include "engine/Tween/Sequence.h"
#include "engine/Tween/ShakeTween.h"
#include "engine/Tween/Tween.h"

namespace engine {

class Transform;

// Which way a rotation tween turns: the short way round on each axis, or through every
// degree between the angles given (720 turns twice).
enum class RotateMode { Shortest, Full };

// Anything with a colour, through a getter and a setter...
template <class T>
concept HasColor = std::is_base_of_v<Object, T> && requires(T& t, Color c) {
    { t.color() } -> std::convertible_to<Color>;
    t.setColor(c);
};
// ...or as a field, as sprite and text renderers have it.
template <class T>
concept HasColorField = std::is_base_of_v<Object, T> && requires(T& t) {
    requires std::is_same_v<decltype(t.color), Color>;
};

// A UI rectangle.
template <class T>
concept HasAnchoredPosition = std::is_base_of_v<Object, T> && requires(T& t, Vector2 p) {
    { t.anchoredPosition() } -> std::convertible_to<Vector2>;
    t.setAnchoredPosition(p);
};

// Making tweens in the current world, and acting on them by target. Every tween starts
// at once (from its delay) and takes its start value when the delay ends.
namespace Tweens {

namespace detail {
Tween start(std::shared_ptr<TweenCore> core, const Object* target);
}  // namespace detail

// A value through a getter and a setter. With a target the tween ends quietly when the
// target goes; without one the caller keeps the functions valid.
template <class V>
Tween to(std::function<V()> get, std::function<void(V)> set, V end, double duration) {
    auto core = std::make_shared<PropertyTween<V>>(std::move(get), std::move(set), end);
    core->duration = duration;
    return detail::start(core, nullptr);
}
template <class V>
Tween to(const Object& target, std::function<V()> get, std::function<void(V)> set, V end, double duration) {
    auto core = std::make_shared<PropertyTween<V>>(std::move(get), std::move(set), end);
    core->duration = duration;
    return detail::start(core, &target);
}

Tween move(Transform& t, Vector3 to, double duration);
Tween localMove(Transform& t, Vector3 to, double duration);
Tween moveX(Transform& t, float to, double duration);
Tween moveY(Transform& t, float to, double duration);
Tween moveZ(Transform& t, float to, double duration);
Tween localMoveX(Transform& t, float to, double duration);
Tween localMoveY(Transform& t, float to, double duration);
Tween localMoveZ(Transform& t, float to, double duration);
Tween scale(Transform& t, Vector3 to, double duration);
Tween scale(Transform& t, float to, double duration);
// Euler angles in degrees.
Tween rotate(Transform& t, Vector3 to, double duration, RotateMode mode = RotateMode::Shortest);
Tween localRotate(Transform& t, Vector3 to, double duration, RotateMode mode = RotateMode::Shortest);
// To `to` in `count` hops of `height` (world units, along world up).
Tween jump(Transform& t, Vector3 to, float height, int count, double duration);

// Shakes about the local position or the local Euler angles, ending where it began.
// Linear unless eased otherwise. Vibrato: swings per second; randomness: 0 to 180 degrees.
Tween shakePosition(Transform& t, double duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween shakeRotation(Transform& t, double duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);

// Colour and alpha of anything with a colour, through its getter and setter.
Tween color(const Object& target, std::function<Color()> get, std::function<void(Color)> set, Color to,
            double duration);
Tween fade(const Object& target, std::function<Color()> get, std::function<void(Color)> set, float alpha,
           double duration);
template <HasColor T>
Tween color(T& target, Color to, double duration) {
    return color(target, [&target] { return Color(target.color()); }, [&target](Color c) { target.setColor(c); }, to,
                 duration);
}
template <HasColor T>
Tween fade(T& target, float alpha, double duration) {
    return fade(target, [&target] { return Color(target.color()); }, [&target](Color c) { target.setColor(c); },
                alpha, duration);
}
template <HasColorField T>
Tween color(T& target, Color to, double duration) {
    return color(target, [&target] { return target.color; }, [&target](Color c) { target.color = c; }, to, duration);
}
template <HasColorField T>
Tween fade(T& target, float alpha, double duration) {
    return fade(target, [&target] { return target.color; }, [&target](Color c) { target.color = c; }, alpha,
                duration);
}

// The anchored position of a UI rectangle.
Tween anchorPos(const Object& target, std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to,
                double duration);
template <HasAnchoredPosition T>
Tween anchorPos(T& target, Vector2 to, double duration) {
    return anchorPos(target, [&target] { return Vector2(target.anchoredPosition()); },
                     [&target](Vector2 p) { target.setAnchoredPosition(p); }, to, duration);
}

// Calls `fn` after `delay` seconds (a tween of nothing).
Tween delayedCall(double delay, std::function<void()> fn);
Sequence sequence();

// By target: an object stands for its own tweens and those of its components.
int kill(const Object& target, bool complete = false);
int complete(const Object& target);
int pause(const Object& target);
int play(const Object& target);
int rewind(const Object& target);
bool isTweening(const Object& target);
int killAll(bool complete = false);
size_t activeCount();
// Makes shakes repeat their paths from run to run.
void setRandomSeed(uint64_t seed);

}  // namespace Tweens

}  // namespace engine
