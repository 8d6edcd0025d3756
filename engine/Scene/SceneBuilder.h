#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Scene/Fields.h"

namespace engine {

class GameObject;
class Transform;
class World;
struct ComponentType;

// Turns scene data into objects. Objects and components are made first and their
// fields read second, so that references may point forwards; lifecycle calls wait
// until the whole tree exists. Bad data is reported with the file, the object path and
// the field, and the rest is built.
class SceneBuilder {
public:
    // The roots of a scene file ({"objects": [...]}) into the active scene.
    static std::vector<GameObject*> buildScene(World& world, const Json& data, const std::string& file);
    // One object tree (a template or a copy) under `parent`, or as a root.
    static GameObject* buildObject(World& world, const Json& node, const std::string& file, Transform* parent);
    static GameObject& buildCopy(World& world, const Json& node, Transform* parent, const std::string& name);

    // Reads a template file from the content's templates/ folder; null when missing.
    static const Json* findTemplate(const std::string& name);

private:
    static std::string nameOf(const Json& node, const std::string& fallback);
    struct Pending {
        Component* component;
        const ComponentType* type;
        const Json* fields;
        std::string objectPath;
    };

    SceneBuilder(World& world, std::string file) : world_(world), file_(std::move(file)) {}
    GameObject* build(const Json& node, Transform* parent, const std::string& parentPath);
    GameObject* buildFromTemplate(const Json& node, Transform* parent, const std::string& parentPath);
    void applyObjectKeys(GameObject& go, const Json& node, const std::string& path, bool fromTemplate);
    void addComponents(GameObject& go, const Json& list, const std::string& path);
    void readAllFields();
    GameObject* resolve(const Json& ref) const;
    void error(const std::string& objectPath, const std::string& what) const;

    World& world_;
    std::string file_;
    std::vector<GameObject*> roots_;
    std::map<int64_t, GameObject*> keyed_;
    std::vector<Pending> pending_;
    std::vector<Json> templateCopies_;
};

}  // namespace engine
