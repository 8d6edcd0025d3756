#pragma once
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/Fields.h"

namespace OskUtils::Visual {

class ObjectSequence;
using CurrentChildDelegate = std::function<void(ObjectSequence& sequence, uint32_t index)>;

// Keeps exactly one of its alternatives visible: a digit, an animal kind, a state of a
// figure. Index 0 is the first of `children`.
class ObjectSequence : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> children;
    uint32_t currentChild = 0;        // the index that should be visible
    uint32_t actualCurrentChild = 0;  // the index last made visible
    bool startRandom = false;

    // Raised on every selection, also when the index stays the same.
    engine::Event<ObjectSequence&, uint32_t> CurrentChildChanged;

    static void reflect(engine::Fields<ObjectSequence>& f) {
        f.field("children", &ObjectSequence::children)
            .field("currentChild", &ObjectSequence::currentChild)
            .field("actualCurrentChild", &ObjectSequence::actualCurrentChild)
            .field("startRandom", &ObjectSequence::startRandom);
    }

    uint32_t CurrentChildIndex() const { return currentChild; }
    // Shows the child at `index`; an index past the end shows the last child, with a
    // warning. A negative index counts as a very large one.
    void setCurrentChildIndex(uint32_t index);
    template <std::integral I>
        requires(!std::is_same_v<I, uint32_t> && !std::is_same_v<I, bool>)
    void setCurrentChildIndex(I index) {
        if (std::in_range<uint32_t>(index)) setCurrentChildIndex(uint32_t(index));
        else if (index < 0) setCurrentChildIndex(uint32_t(int64_t(index)));  // wraps, as a cast would
        else setCurrentChildIndex(std::numeric_limits<uint32_t>::max());
    }
    // The object at `currentChild`; null when there is none.
    engine::GameObject* CurrentChild() const;
    void setRandomCurrentChildIndex();

    int childCount() const { return int(children.size()); }

    void awake() override;
    void start() override;
    void update() override;

private:
    void showCurrentChild();
    // Brings a changed `currentChild` on screen without raising the event.
    void syncCurrentChild();
};

}  // namespace OskUtils::Visual
