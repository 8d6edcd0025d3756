#pragma once
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Input/KeyCode.h"
#include "framework/Events/KeyboardEventType.h"

namespace OskUtils::Events {

using KeyboardDelegate = std::function<void(KeyboardEventType keyboardEventType, engine::KeyCode keyCode)>;

// Watches a chosen set of keys and raises down, up and held events for them. An alias
// lets a physical key drive a monitored key: its events go out under the monitored key.
class KeyboardEventSystem : public engine::Component {
public:
    static constexpr const char* objectName = "KEYBOARD_EVENT_SYSTEM";

    engine::Event<KeyboardEventType, engine::KeyCode> KeyBoardEvent;

    // Made on an object of its own in the current scene when there is none.
    static KeyboardEventSystem& getInstance();
    // Destroys the instance's object at once.
    static void reset();

    // A key already monitored is a caller error.
    void addKey(engine::KeyCode keyCode);
    void addKey(const std::vector<engine::KeyCode>& keyCodes);
    // Every key the engine knows that is not monitored yet.
    void addAllKeys();
    void removeKey(engine::KeyCode keyCode);
    bool isMonitored(engine::KeyCode keyCode) const { return _isPressed.count(keyCode) > 0; }

    // Lets originalKey drive mappedKey, which must be monitored.
    void addMap(engine::KeyCode originalKey, engine::KeyCode mappedKey);
    void removeMap(engine::KeyCode mappedKey);

    bool isPressed(engine::KeyCode keyCode) const;

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    void check(engine::KeyCode physical, engine::KeyCode reported);

    static engine::Ref<KeyboardEventSystem> instance;
    std::map<engine::KeyCode, bool> _isPressed;
    std::vector<engine::KeyCode> keysToCheck;
    // mapped key -> original key, in the order the aliases were made
    std::vector<std::pair<engine::KeyCode, engine::KeyCode>> map;
};

}  // namespace OskUtils::Events
