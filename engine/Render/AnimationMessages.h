#pragma once
#include <functional>
#include <string>

#include "engine/Core/Component.h"

namespace engine {

class GameObject;

// Methods that animation events call by name on the components of their object (the
// end of an explosion calls "dispatchAnimDoneEvent"). A type registers its methods from
// its .cpp with REGISTER_ANIMATION_METHOD; registrations hold for derived types too.
class AnimationMessages {
public:
    using Call = std::function<bool(Component&, const std::string& argument)>;

    template <class T>
    static bool add(const std::string& name, void (T::*method)()) {
        return addCall(name, [method](Component& c, const std::string&) {
            auto* t = dynamic_cast<T*>(&c);
            if (t) (t->*method)();
            return t != nullptr;
        });
    }
    template <class T>
    static bool add(const std::string& name, void (T::*method)(const std::string&)) {
        return addCall(name, [method](Component& c, const std::string& arg) {
            auto* t = dynamic_cast<T*>(&c);
            if (t) (t->*method)(arg);
            return t != nullptr;
        });
    }

    // Calls `name` on every enabled component of the object that has it; false when
    // none has it.
    static bool send(GameObject& object, const std::string& name, const std::string& argument = "");

private:
    static bool addCall(const std::string& name, Call call);
};

#define REGISTER_ANIMATION_METHOD(Type, method)                                      \
    [[maybe_unused]] static const bool OSK_CONCAT(animationMethod_, __COUNTER__) = \
        ::engine::AnimationMessages::add<Type>(#method, &Type::method)

}  // namespace engine
