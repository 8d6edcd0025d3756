/*
 * Finds component classes by scene-file name or by C++ type; REGISTER_COMPONENT lines fill it
 * during static initialisation.
 */
#include "engine/Scene/ComponentRegistry.h"

#include <boost/core/demangle.hpp>
#include <cstdio>
#include <cstdlib>

#include "engine/Core/Transform.h"

namespace engine {

// Created on the first call, because registrations in different .cpp files run in no fixed order
// and any of them may come first.
ComponentRegistry& ComponentRegistry::instance() {
    static ComponentRegistry registry;
    return registry;
}

// add calls this before it stores the second class, so byType_ still leads to the first one's
// name.
void ComponentRegistry::refuseDuplicate(const std::string& name, const std::type_info& second) const {
    std::string first = "another class";
    for (auto& [type, entry] : byType_)
        if (entry->name == name) first = boost::core::demangle(type.name());
    // Static initialisation: the console may not exist yet.
    std::fprintf(stderr, "Component name '%s' is registered twice: by %s and by %s\n", name.c_str(), first.c_str(),
                 boost::core::demangle(second.name()).c_str());
    std::abort();
}

const ComponentType* ComponentRegistry::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

// Sorted by name, as byName_ is an ordered map.
std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    for (auto& [name, _] : byName_) out.push_back(name);
    return out;
}

REGISTER_COMPONENT(Transform);

}  // namespace engine
