#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace OskUtils::Events {

// What happened between the pointer and a reacting object in one frame.
enum class MouseEventType : int32_t {
    CLICK = 0,         // released over the object, right after UP
    DOUBLE_CLICK = 1,  // a CLICK soon after the last one, where double clicks are on
    OVER = 2,          // still over the object entered earlier
    ENTER = 3,         // came over an object other than the remembered one
    DOWN = 4,          // pressed over the object in this frame
    PRESSED = 5,       // held over the object, in frames without DOWN or UP
    UP = 6,            // released over the object in this frame
    EXIT = 7,          // left the remembered object
};

inline const std::array<std::pair<const char*, MouseEventType>, 8>& enumEntries(MouseEventType) {
    static const std::array<std::pair<const char*, MouseEventType>, 8> entries{{
        {"CLICK", MouseEventType::CLICK},
        {"DOUBLE_CLICK", MouseEventType::DOUBLE_CLICK},
        {"OVER", MouseEventType::OVER},
        {"ENTER", MouseEventType::ENTER},
        {"DOWN", MouseEventType::DOWN},
        {"PRESSED", MouseEventType::PRESSED},
        {"UP", MouseEventType::UP},
        {"EXIT", MouseEventType::EXIT},
    }};
    return entries;
}

inline std::string mouseEventTypeName(MouseEventType type) {
    for (auto& [name, value] : enumEntries(type))
        if (value == type) return name;
    return std::to_string(int(type));
}

}  // namespace OskUtils::Events
