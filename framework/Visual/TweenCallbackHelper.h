#pragma once
#include <functional>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Scene/Fields.h"

namespace engine {
class GameObject;
}

namespace OskUtils::Visual {

template <class T>
using TweenCallbackDelegate = std::function<void(T)>;

// Lets animations and tweens raise events by calling a method by name
// ("dispatchWithObject", "dispatchWithString", "dispatchWithCurrent").
class TweenCallbackHelper : public engine::Component {
public:
    engine::Event<engine::GameObject*> TweenEventObject;
    engine::Event<const std::string&> TweenEventString;
    engine::Event<TweenCallbackHelper&> TweenEventTarget;

    static void reflect(engine::Fields<TweenCallbackHelper>&) {}

    // With no object, the helper's own object is passed.
    void dispatchWithObject(engine::GameObject* object);
    void dispatchWithObject() { dispatchWithObject(nullptr); }
    void dispatchWithString(const std::string& text);
    void dispatchWithCurrent();
};

}  // namespace OskUtils::Visual
