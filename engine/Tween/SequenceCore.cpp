/*
 * Plays nested tweens by turning the sequence's own eased progress into a time and sending each
 * entry it touches there with goTo. The cursor remembers the last time shown, which tells forward
 * from backward play and which entries lie in between.
 */
#include "engine/Tween/SequenceCore.h"

#include <algorithm>
#include <cassert>

namespace engine {

void SequenceCore::insert(double at, std::shared_ptr<TweenCore> tween) {
    if (!tween || tween.get() == this || tween->parent) return;
    assert(tween->loops >= 0 && "endless loops can't nest in a sequence");
    if (tween->loops < 0) tween->loops = 1;
    at = std::max(at, 0.0);
    // With a parent set, the manager skips the tween and drops it from its list.
    tween->parent = this;
    // Finds the first later start, so tweens with equal times stay in the order they were added.
    auto place = std::upper_bound(entries_.begin(), entries_.end(), at, [](double t, const Entry& e) { return t < e.at; });
    entries_.insert(place, {at, tween});
    lastStart_ = at;
    // The length is measured now, so set the tween's delay and loops before inserting it.
    duration = std::max(duration, at + tween->totalTime());
}

void SequenceCore::apply(float e, int) { moveTo(double(e) * duration); }

void SequenceCore::moveTo(double t) {
    if (t >= cursor_) {
        for (size_t i = 0; i < entries_.size(); ++i) {
            Entry& en = entries_[i];
            double end = en.at + en.tween->totalTime();
            // From 0.5 to 1.5, a tween over 0–1 goes to its end and one over 1–2 to 0.5.
            if (end < cursor_ || en.at > t) continue;
            en.tween->goTo(std::min(t - en.at, en.tween->totalTime()));
        }
    } else {
        for (size_t i = entries_.size(); i-- > 0;) {
            Entry& en = entries_[i];
            double end = en.at + en.tween->totalTime();
            if (en.at > cursor_ || end < t) continue;
            // Going back, a tween that starts after t gets a negative time, which returns it to
            // its start.
            en.tween->goTo(std::min(t - en.at, en.tween->totalTime()));
        }
    }
    cursor_ = t;
}

void SequenceCore::putBack() {
    for (size_t i = entries_.size(); i-- > 0;) entries_[i].tween->goTo(-1);
    // Lies before every entry, so the next move runs forwards.
    cursor_ = -1;
}

}  // namespace engine

namespace engine {

void SequenceCore::collect(std::vector<std::shared_ptr<TweenCore>>& out) const {
    for (const Entry& e : entries_) {
        out.push_back(e.tween);
        if (auto* inner = dynamic_cast<const SequenceCore*>(e.tween.get())) inner->collect(out);
    }
}

void SequenceCore::ended() {
    for (Entry& e : entries_) {
        e.tween->parent = nullptr;  // so that it stops as a tween of its own
        e.tween->kill(false);
    }
}

}  // namespace engine
