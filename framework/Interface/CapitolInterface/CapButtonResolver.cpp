/*
 * Turns the children of one container into chapter elements in a single pass at awake. Children
 * whose whole name is an integer are sorted by it, and their place in that order, not the number
 * itself, decides type and ElementID. Each gets an Element and a collider to suit its type, and
 * CapitolInterface collects such Elements from the container it shows.
 */
#include "framework/Interface/CapitolInterface/CapButtonResolver.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Physics/BoxCollider2D.h"
#include "engine/Physics/CircleCollider2D.h"
#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"
#include "framework/Common/ObjectExtensions.h"
#include "framework/Interface/CapitolInterface/Element.h"

namespace OskUtils::Interface::CapitolInterface {

namespace {
// from_chars stops at the first character that does not fit, so the end check turns away "3b",
// while an overflowing number is caught by ec.
std::optional<int> wholeNumber(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}
}  // namespace

void CapButtonResolver::awake() {
    std::vector<std::pair<int, engine::GameObject*>> numbered;
    for (engine::GameObject* child : Common::getChildren(gameObject()))
        if (auto n = wholeNumber(child->name())) numbered.emplace_back(*n, child);
    world().destroy(*this);

    // Stable, so children with equal numbers keep the order in which getChildren gave them.
    std::stable_sort(numbered.begin(), numbered.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::string sorted;
    for (auto& [n, child] : numbered) sorted += (sorted.empty() ? "" : ", ") + child->name();
    engine::Console::log("Chapter elements of " + gameObject().name() + ": " + sorted);

    // Grows only after a game, so a lesson and the game behind it share a number. Gaps in the
    // names do not matter: 2, 5, 9 become lesson 1, game 1, lesson 2.
    int a = 1;
    for (size_t p = 0; p < numbered.size(); ++p) {
        engine::GameObject& child = *numbered[p].second;
        Element& element = child.getOrAddComponent<Element>();
        element.ElementID = a;
        if (p % 2 == 0) {
            element.type = CapElementType::LESSON;
            child.getOrAddComponent<engine::BoxCollider2D>();
        } else {
            element.type = CapElementType::GAME;
            child.getOrAddComponent<engine::CircleCollider2D>();
            ++a;
        }
    }
}

REGISTER_COMPONENT(CapButtonResolver);

}  // namespace OskUtils::Interface::CapitolInterface
