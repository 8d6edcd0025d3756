#pragma once
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Math.h"

namespace OskUtils::Common {

// A text that flies off up and to the right: a score or a word that rewards an answer.
class FloatingText {
public:
    // Creates "floatingT" at `position` with the text in that colour and font, gives it a
    // 2D body and launches it with velocity 40 towards six times its half-size up and right.
    static engine::GameObject& makeFloatingText(const std::string& text, engine::Vector3 position, engine::Color color,
                                                const std::string& fontName);
};

}  // namespace OskUtils::Common
