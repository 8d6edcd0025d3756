/*
 * Names the kinds of key event, with fixed numeric values.
 */
#pragma once
#include <cstdint>

namespace OskUtils::Events {

enum class KeyboardEventType : int32_t { UP = 0, DOWN = 1, PRESSED = 2 };

}  // namespace OskUtils::Events
