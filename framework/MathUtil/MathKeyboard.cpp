/*
 * Turns clicks on key objects into one typed event. On start, each key that is set gets a mouse
 * listener leading to the digit handler or the special-key handler. The handler finds the clicked
 * object's position in its list, and that position decides the digit or key type that listeners of
 * MathKeyPressed receive.
 */
#include "framework/MathUtil/MathKeyboard.h"

#include "engine/Scene/ComponentRegistry.h"
#include "framework/Common/ObjectExtensions.h"
#include "framework/Events/MouseEventSystem.h"

namespace OskUtils::MathUtil {

REGISTER_COMPONENT(MathKeyboard);

namespace {
// The type of each special key, in the order of specialKeys.
constexpr MathKeyType SPECIAL_TYPES[] = {MathKeyType::DELETE,   MathKeyType::ADD,    MathKeyType::SUBTRACT,
                                         MathKeyType::MULTIPLY, MathKeyType::DIVIDE, MathKeyType::EQUAL};

int indexOf(const std::vector<engine::Ref<engine::GameObject>>& keys, const engine::GameObject* key) {
    for (size_t i = 0; i < keys.size(); ++i)
        if (key && keys[i].get() == key) return int(i);
    return -1;
}
}  // namespace

void MathKeyboard::start() {
    // Unset keys keep their slot, so the positions still line up with SPECIAL_TYPES.
    specialKeys = {DeleteKey, AddKey, SubKey, MultiplyKey, DivideKey, EqualKey};
    for (auto& key : specialKeys)
        if (key) listenTo(*key, &MathKeyboard::SpecialKeyClick);
    for (auto& key : numberKeys)
        if (key) listenTo(*key, &MathKeyboard::doNumberClick);
}

void MathKeyboard::listenTo(engine::GameObject& key, void (MathKeyboard::*handler)(engine::GameObject*, Events::MouseEventType)) {
    auto& events = Common::GetOrAddComponent<Events::MouseEventSystem>(key);
    events.MouseEvent.add(*this, [this, handler](engine::GameObject* target, Events::MouseEventType type) { (this->*handler)(target, type); });
}

void MathKeyboard::doNumberClick(engine::GameObject* target, Events::MouseEventType type) {
    if (type != Events::MouseEventType::CLICK) return;
    // The first match wins: an object listed at 3 and 7 types 3.
    int value = indexOf(numberKeys, target);
    if (value < 0) return;
    MathKeyPressed.invoke(MathKeyType::NUMBER, value, target);
}

void MathKeyboard::SpecialKeyClick(engine::GameObject* target, Events::MouseEventType type) {
    if (type != Events::MouseEventType::CLICK) return;
    int index = indexOf(specialKeys, target);
    if (index < 0) return;
    // The table is needed because positions and enum values can differ: EqualKey sits at index 5,
    // but EQUAL is 6.
    MathKeyPressed.invoke(SPECIAL_TYPES[index], -1, target);
}

}  // namespace OskUtils::MathUtil
