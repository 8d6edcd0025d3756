/*
 * Polls the engine's key state in update and turns it into events for the monitored keys.
 * _isPressed and keysToCheck hold the same set of keys, one for the state and one for the polling
 * order, so adding and removing must change both. update goes through the keys themselves first
 * and the aliases after them, and check stores the new state before it raises the event. The
 * static instance is set by awake as well as by getInstance, so a component that comes with a
 * scene takes the role too.
 */
#include "framework/Events/KeyboardEventSystem.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"
#include "framework/Common/Exceptions.h"

namespace OskUtils::Events {

REGISTER_COMPONENT(KeyboardEventSystem);

using engine::Console;
using engine::KeyCode;

engine::Ref<KeyboardEventSystem> KeyboardEventSystem::instance;

namespace {

// The engine's key codes are the ones whose names it knows.
std::vector<KeyCode> everyKeyCode() {
    std::vector<KeyCode> keys;
    // A code counts only when its name leads back to it, so of several codes that share a name at
    // most one is kept. Code 0 is not tried.
    for (int code = 1; code < 512; ++code) {
        KeyCode k = KeyCode(code);
        if (engine::keyCodeFromName(engine::keyCodeName(k)) == k) keys.push_back(k);
    }
    return keys;
}

}  // namespace

KeyboardEventSystem& KeyboardEventSystem::getInstance() {
    // An instance already being destroyed counts as none, and a new one takes its place.
    if (KeyboardEventSystem* k = instance.get(); k && !k->isDestroying()) return *k;
    engine::GameObject& go = engine::World::current().createObject(objectName);
    KeyboardEventSystem& k = go.addComponent<KeyboardEventSystem>();
    instance = &k;
    return k;
}

void KeyboardEventSystem::reset() {
    if (KeyboardEventSystem* k = instance.get()) engine::World::current().destroyImmediate(k->gameObject());
    instance = nullptr;
}

void KeyboardEventSystem::awake() { instance = this; }

void KeyboardEventSystem::onDestroy() {
    KeyBoardEvent.clear();
    // An old instance may die after a new one took over, and must not clear the newer reference.
    if (instance.get() == this) instance = nullptr;
}

void KeyboardEventSystem::addKey(KeyCode keyCode) {
    // Thrown before either container changes. A key listed twice in keysToCheck would raise its
    // events twice per update.
    if (isMonitored(keyCode))
        throw Common::ArgumentException("Key already monitored: " + engine::keyCodeName(keyCode), "keyCode");
    _isPressed[keyCode] = false;
    keysToCheck.push_back(keyCode);
}

void KeyboardEventSystem::addKey(const std::vector<KeyCode>& keyCodes) {
    for (KeyCode k : keyCodes) addKey(k);
}

void KeyboardEventSystem::addAllKeys() {
    for (KeyCode k : everyKeyCode())
        if (!isMonitored(k)) addKey(k);
}

void KeyboardEventSystem::removeKey(KeyCode keyCode) {
    _isPressed.erase(keyCode);
    std::erase(keysToCheck, keyCode);
    // An alias needs its mapped key monitored.
    removeMap(keyCode);
}

void KeyboardEventSystem::addMap(KeyCode originalKey, KeyCode mappedKey) {
    if (isMonitored(originalKey)) Console::logWarning("Mapping unsuccessfull, original key is akready monitored.");
    if (!isMonitored(mappedKey)) {
        Console::logWarning("Mapping unsuccessfull, mapped key is not monitored");
        return;
    }
    // A mapped key has at most one alias: addMap(A, X) followed by addMap(B, X) leaves X driven by
    // B alone, in its old place in the order.
    for (auto& [mapped, original] : map)
        if (mapped == mappedKey) {
            original = originalKey;
            return;
        }
    map.emplace_back(mappedKey, originalKey);
}

void KeyboardEventSystem::removeMap(KeyCode mappedKey) {
    std::erase_if(map, [&](const auto& alias) { return alias.first == mappedKey; });
}

bool KeyboardEventSystem::isPressed(KeyCode keyCode) const {
    // Aliases come before the key's own state. The at() finds its key because addMap accepts only
    // monitored mapped keys and removeKey drops the alias along with the key.
    for (const auto& [mapped, original] : map)
        if (original == keyCode) return _isPressed.at(mapped);
    if (auto it = _isPressed.find(keyCode); it != _isPressed.end()) return it->second;
    Console::logWarning("You are trying to check that status of:" + engine::keyCodeName(keyCode) +
                        " but this key is not being monitored!");
    return false;
}

void KeyboardEventSystem::update() {
    // Copies: a handler may add or remove keys, or reset the whole system.
    std::vector<KeyCode> keys = keysToCheck;
    auto aliases = map;
    // Held by shared pointer, so it can still be read after a handler destroyed this component.
    // Once it says dead, no member may be touched.
    std::shared_ptr<engine::Liveness> alive = liveness();
    for (KeyCode k : keys) {
        check(k, k);
        if (!alive->alive) return;
    }
    for (const auto& [mapped, original] : aliases) {
        check(original, mapped);
        if (!alive->alive) return;
    }
}

void KeyboardEventSystem::check(KeyCode physical, KeyCode reported) {
    std::shared_ptr<engine::Liveness> alive = liveness();
    auto setState = [&](bool pressed) {
        // A lookup instead of operator[], which would make a key monitored again after a handler
        // removed it.
        if (auto it = _isPressed.find(reported); it != _isPressed.end()) it->second = pressed;
    };
    // Separate tests, not a chain: a key that went down and is held in the same frame raises DOWN
    // and then PRESSED.
    if (engine::Input::getKeyDown(physical)) {
        setState(true);
        KeyBoardEvent.invoke(KeyboardEventType::DOWN, reported);
        if (!alive->alive) return;
    }
    if (engine::Input::getKeyUp(physical)) {
        setState(false);
        KeyBoardEvent.invoke(KeyboardEventType::UP, reported);
        if (!alive->alive) return;
    }
    if (engine::Input::getKey(physical)) KeyBoardEvent.invoke(KeyboardEventType::PRESSED, reported);
}

}  // namespace OskUtils::Events
