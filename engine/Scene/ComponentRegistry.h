#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/Core/Component.h"
#include "engine/Scene/Fields.h"

namespace engine {

struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    const std::vector<FieldInfo>* fields;
};

// Maps the type names of scene files to component classes and their fields.
class ComponentRegistry {
public:
    static ComponentRegistry& instance();

    template <class T>
    bool add(const std::string& name) {
        static_assert(std::is_base_of_v<Component, T>);
        if (byName_.count(name)) refuseDuplicate(name, typeid(T));
        auto type = std::make_unique<ComponentType>(
            ComponentType{name, [] { return std::unique_ptr<Component>(Component::create<T>()); }, &fieldsOf<T>()});
        byType_[std::type_index(typeid(T))] = type.get();
        byName_[name] = std::move(type);
        return true;
    }

    const ComponentType* find(const std::string& name) const;
    const ComponentType* find(std::type_index type) const;
    std::vector<std::string> names() const;

private:
    // Two classes under one name would leave the first one's entry dangling: the process
    // stops at start with a line naming both.
    [[noreturn]] void refuseDuplicate(const std::string& name, const std::type_info& second) const;

    std::map<std::string, std::unique_ptr<ComponentType>> byName_;
    std::unordered_map<std::type_index, const ComponentType*> byType_;
};

#define OSK_CONCAT_INNER(a, b) a##b
#define OSK_CONCAT(a, b) OSK_CONCAT_INNER(a, b)
// Registers a component class under its own name, from its .cpp file.
#define REGISTER_COMPONENT(Type) \
    [[maybe_unused]] static const bool OSK_CONCAT(registered_, __COUNTER__) = ::engine::ComponentRegistry::instance().add<Type>(#Type)

}  // namespace engine
