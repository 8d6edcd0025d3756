#pragma once
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/Fields.h"
#include "framework/Events/MouseEventType.h"
#include "framework/MathUtil/MathKeyType.h"

namespace OskUtils::MathUtil {

// An on-screen keyboard of key objects: a click on one raises MathKeyPressed with the
// key's type and, for digits, its value (-1 for the other keys).
class MathKeyboard : public engine::Component {
public:
    // The key at index i types the digit i.
    std::vector<engine::Ref<engine::GameObject>> numberKeys;
    engine::Ref<engine::GameObject> AddKey;
    engine::Ref<engine::GameObject> SubKey;
    engine::Ref<engine::GameObject> MultiplyKey;
    engine::Ref<engine::GameObject> DivideKey;
    engine::Ref<engine::GameObject> DeleteKey;
    engine::Ref<engine::GameObject> EqualKey;
    // DeleteKey, AddKey, SubKey, MultiplyKey, DivideKey, EqualKey, taken on the first frame.
    std::vector<engine::Ref<engine::GameObject>> specialKeys;

    // keyType, keyValue, key
    engine::Event<MathKeyType, int, engine::GameObject*> MathKeyPressed;

    static void reflect(engine::Fields<MathKeyboard>& f) {
        f.field("numberKeys", &MathKeyboard::numberKeys)
            .field("AddKey", &MathKeyboard::AddKey)
            .field("SubKey", &MathKeyboard::SubKey)
            .field("MultiplyKey", &MathKeyboard::MultiplyKey)
            .field("DivideKey", &MathKeyboard::DivideKey)
            .field("DeleteKey", &MathKeyboard::DeleteKey)
            .field("EqualKey", &MathKeyboard::EqualKey);
    }

    void start() override;

    // Pointer handlers of the keys; only CLICK counts.
    void doNumberClick(engine::GameObject* target, Events::MouseEventType type);
    void SpecialKeyClick(engine::GameObject* target, Events::MouseEventType type);

    // Whether any of the four operation keys is set.
    bool hasOperationKeys() const { return AddKey || SubKey || MultiplyKey || DivideKey; }

private:
    void listenTo(engine::GameObject& key, void (MathKeyboard::*handler)(engine::GameObject*, Events::MouseEventType));
};

}  // namespace OskUtils::MathUtil
