#pragma once
#include <cassert>
#include <memory>
#include <type_traits>

#include "engine/Core/EmptyReference.h"
#include "engine/Core/Object.h"

namespace engine {

// A live handle: reads as empty once its target is destroyed. T may be an interface
// that a component implements.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    Ref(T& target) { reset(&target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
    Ref(const Ref<U>& other) {
        reset(other.get());
    }

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    // Throws EmptyReference when empty, in every build: a scene file may leave a field unset.
    T* operator->() const {
        T* p = get();
        if (!p) [[unlikely]]
            throw EmptyReference(typeid(T), ptr_ != nullptr);
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    template <class U>
    Ref<U> as() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

private:
    void reset(T* target) {
        ptr_ = target;
        life_.reset();
        if (!target) return;
        const Object* object = dynamic_cast<const Object*>(target);
        assert(object && "a handle's target must be an engine object");
        life_ = object->liveness();
    }

    T* ptr_ = nullptr;
    std::shared_ptr<Liveness> life_;
};

}  // namespace engine
