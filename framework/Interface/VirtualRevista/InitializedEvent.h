#pragma once
#include <functional>

#include "engine/Core/Event.h"

namespace OskUtils::Interface::VirtualRevista {

// An event that happens once: a handler added after it happened is called at once.
class InitializedEvent {
public:
    using Handler = std::function<void()>;

    engine::Subscription add(const engine::Object& owner, Handler fn) {
        if (raised_) {
            fn();
            return 0;
        }
        return event_.add(owner, std::move(fn));
    }
    engine::Subscription add(Handler fn) {
        if (raised_) {
            fn();
            return 0;
        }
        return event_.add(std::move(fn));
    }
    void remove(engine::Subscription id) { event_.remove(id); }
    void invoke() {
        raised_ = true;
        event_.invoke();
    }
    bool raised() const { return raised_; }

private:
    engine::Event<> event_;
    bool raised_ = false;
};

}  // namespace OskUtils::Interface::VirtualRevista
