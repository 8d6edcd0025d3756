#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Core/Object.h"

namespace engine {

using Subscription = uint64_t;

// Ordered multicast event. Handlers run in the order they were added. A handler added
// during a dispatch waits for the next one; a handler removed during a dispatch is
// not called again, not even later in that same dispatch.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Subscription add(Handler fn) { return addEntry(std::move(fn), nullptr); }

    // The handler goes away by itself when its owner is destroyed.
    Subscription add(const Object& owner, Handler fn) { return addEntry(std::move(fn), owner.liveness()); }

    void remove(Subscription id) {
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i]->id == id) {
                entries_[i]->removed = true;
                entries_.erase(entries_.begin() + long(i));
                return;
            }
        }
    }

    void clear() {
        for (auto& e : entries_) e->removed = true;
        entries_.clear();
    }

    size_t count() const {
        size_t n = 0;
        for (auto& e : entries_) n += live(*e) ? 1 : 0;
        return n;
    }
    bool empty() const { return count() == 0; }

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { *alive_ = false; }

    void invoke(Args... args) {
        if (entries_.empty()) return;
        auto snapshot = entries_;
        // A handler may destroy whatever owns this event; then nothing here may be touched.
        std::shared_ptr<bool> alive = alive_;
        for (auto& e : snapshot) {
            if (live(*e)) e->fn(args...);
            if (!*alive) return;
        }
        prune();
    }
    void operator()(Args... args) { invoke(args...); }

private:
    struct Entry {
        Subscription id;
        Handler fn;
        std::shared_ptr<Liveness> owner;
        bool owned;
        bool removed = false;
    };

    static bool live(const Entry& e) { return !e.removed && (!e.owned || e.owner->alive); }

    Subscription addEntry(Handler fn, std::shared_ptr<Liveness> owner) {
        bool owned = owner != nullptr;
        entries_.push_back(std::make_shared<Entry>(Entry{++nextId_, std::move(fn), std::move(owner), owned}));
        return nextId_;
    }

    void prune() {
        std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) {
            if (live(*e)) return false;
            e->removed = true;
            return true;
        });
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    Subscription nextId_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
