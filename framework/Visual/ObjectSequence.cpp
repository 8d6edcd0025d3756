/*
 * Keeps one object of a list active and the others inactive. The index can change through
 * setCurrentChildIndex, which also raises CurrentChildChanged, or by a direct write to
 * currentChild, which syncCurrentChild picks up on the next update without an event.
 * actualCurrentChild remembers the index last shown and is how such a write is noticed.
 */
#include "framework/Visual/ObjectSequence.h"

#include <string>

#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"
#include "framework/Common/RandomInt.h"

namespace OskUtils::Visual {

REGISTER_COMPONENT(ObjectSequence);

void ObjectSequence::setCurrentChildIndex(uint32_t index) {
    if (children.empty()) {
        // Nothing to show and no child to report.
        engine::Console::logWarning("Cannot set current sprite index to " + std::to_string(index) +
                                        ", the sequence has no children!",
                                    this);
        currentChild = actualCurrentChild = 0;
        return;
    }
    currentChild = index;
    if (index >= children.size()) {
        // Too large an index falls back to the last child: 7 with three children becomes 2.
        currentChild = uint32_t(children.size() - 1);
        engine::Console::logWarning("Cannot set current sprite index to " + std::to_string(index) + ", using " +
                                        std::to_string(currentChild) + " instead!",
                                    this);
    }
    // Brought level before the event, so the next update finds nothing to do unless a handler
    // changes the index.
    actualCurrentChild = currentChild;
    showCurrentChild();
    CurrentChildChanged.invoke(*this, currentChild);
}

engine::GameObject* ObjectSequence::CurrentChild() const {
    return currentChild < children.size() ? children[currentChild].get() : nullptr;
}

void ObjectSequence::setRandomCurrentChildIndex() {
    if (children.empty()) return;
    // The upper bound is exclusive, so three children give 0, 1 or 2.
    setCurrentChildIndex(uint32_t(Common::randomInt(0, childCount())));
}

void ObjectSequence::showCurrentChild() {
    engine::GameObject* current = CurrentChild();
    int active = 0;
    for (const auto& child : children)
        if (child && child->activeSelf()) ++active;
    // Leaves the objects untouched when the right one is already the only active one. Empty slots
    // are skipped; if the current slot is empty, all the others are hidden and nothing is shown.
    if (active == 1 && current && current->activeSelf()) return;
    for (const auto& child : children)
        if (child && child.get() != current) child->setActive(false);
    if (current) current->setActive(true);
}

void ObjectSequence::syncCurrentChild() {
    if (currentChild == actualCurrentChild || children.empty()) return;
    if (currentChild >= children.size()) currentChild = uint32_t(children.size() - 1);
    showCurrentChild();
    actualCurrentChild = currentChild;
}

void ObjectSequence::awake() { syncCurrentChild(); }

void ObjectSequence::start() {
    if (startRandom) setRandomCurrentChildIndex();
    // Needed even without a random start: syncCurrentChild skips equal indices, so a scene saved
    // with several children active is put right here.
    showCurrentChild();
}

void ObjectSequence::update() { syncCurrentChild(); }

}  // namespace OskUtils::Visual
