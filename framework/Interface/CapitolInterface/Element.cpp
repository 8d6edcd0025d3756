/*
 * Ties an activity on the chapter screen to an action by comparing type and number, and can read
 * both from the object's name. While tryToResolve is set, the next update does that reading and
 * clears the flag, so it happens once.
 */
#include "framework/Interface/CapitolInterface/Element.h"

#include <algorithm>
#include <cctype>

#include "engine/Core/GameObject.h"
#include "engine/Physics/BoxCollider2D.h"
#include "engine/Physics/CircleCollider2D.h"
#include "engine/Scene/ComponentRegistry.h"

namespace OskUtils::Interface::CapitolInterface {

bool Element::isSameElementMetadata(const IElement& other) const {
    return other.getElementID() == ElementID && other.getElementType() == type;
}

void Element::update() {
    if (tryToResolve) resolveFromName();
}

void Element::resolveFromName() {
    std::string name = gameObject().name();
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    auto has = [&](const char* word) { return lower.find(word) != std::string::npos; };
    if (has("lesson") || has("part")) {
        type = CapElementType::LESSON;
        gameObject().getOrAddComponent<engine::BoxCollider2D>();
    }
    // Tested after the lesson words, so a name with words of both kinds ends as a game; a name
    // with neither keeps its type.
    if (has("game") || has("joc")) {
        type = CapElementType::GAME;
        gameObject().getOrAddComponent<engine::CircleCollider2D>();
    }
    // "joc3" gives 3; without a digit at the end ElementID stays as set.
    if (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back()))) ElementID = name.back() - '0';
    tryToResolve = false;
}

REGISTER_COMPONENT(Element);

}  // namespace OskUtils::Interface::CapitolInterface
