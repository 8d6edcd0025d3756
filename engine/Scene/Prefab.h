#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {

class GameObject;
class Transform;
class World;

// A template: an object tree kept as data (content/templates/<name>.json) and built
// anew for each use.
class Prefab {
public:
    // nullptr, with one error line, when there is no such template.
    static std::shared_ptr<Prefab> load(const std::string& name);
    const std::string& path() const { return name_; }
    const nlohmann::json& data() const { return *data_; }

    GameObject* instantiate(World& world, Transform* parent = nullptr) const;

private:
    std::string name_;
    std::shared_ptr<const nlohmann::json> data_;
};

}  // namespace engine
