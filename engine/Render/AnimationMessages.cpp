/*
 * Keeps a table from method name to registered callers and tries them on each live, enabled
 * component of an object. A caller returns false when the component is not of its type, which is
 * how the right method is found.
 */
#include "engine/Render/AnimationMessages.h"

#include <map>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/ComponentRegistry.h"

namespace engine {

namespace {
// Built on first use, because registrations run in static initialisers of other files.
std::map<std::string, std::vector<AnimationMessages::Call>>& table() {
    static std::map<std::string, std::vector<AnimationMessages::Call>> t;
    return t;
}
}  // namespace

bool AnimationMessages::addCall(const std::string& name, Call call) {
    table()[name].push_back(std::move(call));
    return true;
}

bool AnimationMessages::send(GameObject& object, const std::string& name, const std::string& argument) {
    auto it = table().find(name);
    if (it == table().end()) return false;
    // A called method may add or remove components: go over handles taken first.
    std::vector<Ref<Component>> targets;
    for (auto& c : object.components()) targets.emplace_back(c.get());
    bool any = false;
    for (auto& ref : targets) {
        Component* c = ref.get();
        // The handle is null if an earlier call destroyed the component.
        if (!c || !c->enabled() || c->isDestroying()) continue;
        for (auto& call : it->second)
            if (call(*c, argument)) {
                any = true;
                // One call per component: a name registered for both a base and a derived type
                // runs once.
                break;
            }
    }
    return any;
}

}  // namespace engine
