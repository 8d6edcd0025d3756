/*
 * Builds object trees from JSON in two passes over one builder's state. The first walks the nodes
 * depth first, creates the objects, and fills keyed_ with their numbers and pending_ with
 * component fields still to be read. The second reads those fields and turns references into
 * objects through keyed_, roots_ and finally the world. The public entry points bracket both
 * passes with suspendLifecycle and resumeLifecycle. A template met on the way gets a builder of
 * its own, which finishes both passes before the outer one goes on.
 */
#include "engine/Scene/SceneBuilder.h"

#include <deque>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/Core/World.h"
#include "engine/Platform/Console.h"
#include "engine/Resources/Resources.h"
#include "engine/Scene/ComponentRegistry.h"

namespace engine {

namespace {
const std::set<std::string> objectKeys = {"name", "active", "tag", "position", "rotation", "scale",
                                          "components", "children", "key", "template"};
const std::set<std::string> componentKeys = {"type", "enabled", "fields"};
}  // namespace

void SceneBuilder::error(const std::string& objectPath, const std::string& what) const {
    Console::logError(file_ + ": object '" + objectPath + "': " + what);
}

std::vector<GameObject*> SceneBuilder::buildScene(World& world, const Json& data, const std::string& file) {
    SceneBuilder b(world, file);
    world.suspendLifecycle();
    if (!data.is_object() || !data.contains("objects") || !data["objects"].is_array()) {
        Console::logError(file + ": scene data must be an object with an \"objects\" list");
    } else {
        for (auto it = data.begin(); it != data.end(); ++it)
            if (it.key() != "objects") Console::logError(file + ": unknown key '" + it.key() + "'");
        // A node that can't be built yields null and is left out, so the roots keep the order of
        // the remaining nodes.
        for (const Json& node : data["objects"])
            if (GameObject* go = b.build(node, nullptr, "")) b.roots_.push_back(go);
        // Runs after the last root is listed, because a path reference may name any root of the
        // file, also one further down.
        b.readAllFields();
    }
    world.resumeLifecycle(b.roots_);
    return b.roots_;
}

GameObject* SceneBuilder::buildObject(World& world, const Json& node, const std::string& file, Transform* parent) {
    SceneBuilder b(world, file);
    world.suspendLifecycle();
    GameObject* go = b.build(node, parent, "");
    // Listed before the fields are read, since resolve looks for path references in roots_ first.
    // If the build failed, the list stays empty, but the lifecycle must still be resumed below.
    if (go) b.roots_.push_back(go);
    b.readAllFields();
    world.resumeLifecycle(b.roots_);
    return go;
}

// The node must be a record that builds, such as one from SceneWriter::write: the result is used
// as a reference with no null case.
GameObject& SceneBuilder::buildCopy(World& world, const Json& node, Transform* parent, const std::string& name) {
    SceneBuilder b(world, "<copy of " + name + ">");
    world.suspendLifecycle();
    GameObject* go = b.build(node, parent, "");
    b.roots_.push_back(go);
    // Renamed before the fields are read, so path references are matched against the copy's new
    // name, not the one in the data.
    go->setName(name);
    b.readAllFields();
    world.resumeLifecycle(b.roots_);
    return *go;
}

// The object's name when it is a text; `fallback` otherwise (reported by the caller).
std::string SceneBuilder::nameOf(const Json& node, const std::string& fallback) {
    auto it = node.find("name");
    return it != node.end() && it->is_string() ? it->get<std::string>() : fallback;
}

const Json* SceneBuilder::findTemplate(const std::string& name) {
    return Resources::contentJson("templates/" + name + ".json");
}

// Creates one object and, by recursion, its children; component fields are only queued. The path
// exists for error messages: a child "Door" under "Level" is reported as "Level/Door". Callers add
// roots to roots_ themselves, as children must not appear there.
GameObject* SceneBuilder::build(const Json& node, Transform* parent, const std::string& parentPath) {
    if (!node.is_object()) {
        error(parentPath.empty() ? "<root>" : parentPath + "/?", "an object must be a record with a name");
        return nullptr;
    }
    // Checked first because a placement takes its components and children from the template, not
    // from this node.
    if (node.contains("template")) return buildFromTemplate(node, parent, parentPath);

    std::string name = nameOf(node, "GameObject");
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    if (node.contains("name") && !node["name"].is_string()) error(path, "\"name\" must be a text");
    GameObject& go = world_.createObject(name, parent);
    applyObjectKeys(go, node, path, false);
    if (node.contains("components")) addComponents(go, node["components"], path);
    if (node.contains("children")) {
        if (!node["children"].is_array()) error(path, "\"children\" must be a list");
        else
            for (const Json& child : node["children"]) build(child, &go.transform(), path);
    }
    return &go;
}

GameObject* SceneBuilder::buildFromTemplate(const Json& node, Transform* parent, const std::string& parentPath) {
    std::string templateName = node["template"].is_string() ? node["template"].get<std::string>() : "";
    const Json* tpl = findTemplate(templateName);
    std::string shownName = nameOf(node, templateName);
    std::string shownPath = parentPath.empty() ? shownName : parentPath + "/" + shownName;
    if (node.contains("name") && !node["name"].is_string()) error(shownPath, "\"name\" must be a text");
    if (!tpl) {
        error(shownPath, "no template '" + templateName + "'");
        return nullptr;
    }
    // The template's own references are its business: build it as a tree of its own.
    GameObject* go = nullptr;
    {
        // A separate builder gives the template its own keys and roots: key 3 in the template and
        // key 3 in the scene are different objects. Its errors also name the template file rather
        // than the scene.
        SceneBuilder inner(world_, "templates/" + templateName + ".json");
        go = inner.build(*tpl, parent, "");
        if (!go) return nullptr;
        inner.roots_.push_back(go);
        // Done while the root still has the template's own name, so paths inside the template that
        // begin with that name resolve. The renaming for this placement has to stay below.
        inner.readAllFields();
    }
    // Applied after the template's own values, so a position or tag given at the placement
    // replaces the template's, and keys not given leave it as it was.
    applyObjectKeys(*go, node, shownPath, true);
    if (node.contains("name") && node["name"].is_string()) go->setName(node["name"].get<std::string>());
    return go;
}

// Applies the keys that belong to the object itself. With fromTemplate set, "components" and
// "children" are errors; otherwise build handles them after this call. Keys known but not handled
// here, such as "name", pass through silently.
void SceneBuilder::applyObjectKeys(GameObject& go, const Json& node, const std::string& path, bool fromTemplate) {
    ReadContext ctx;
    ctx.file = file_;
    ctx.objectPath = path;
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string& k = it.key();
        const Json& v = it.value();
        ctx.field = k;
        if (!objectKeys.count(k)) {
            ctx.field.clear();
            ctx.error("unknown key '" + k + "'");
        } else if (k == "active") {
            bool a = true;
            Codec<bool>::read(v, a, ctx);
            // Written straight to the field, so the world has to be told here that the hierarchy
            // changed.
            go.activeSelf_ = a;
            world_.hierarchyChanged();
        } else if (k == "tag") {
            std::string t;
            Codec<std::string>::read(v, t, ctx);
            go.setTag(t);
        } else if (k == "position") {
            Vector3 p;
            Codec<Vector3>::read(v, p, ctx);
            go.transform().setLocalPosition(p);
        } else if (k == "rotation") {
            Vector3 r;
            Codec<Vector3>::read(v, r, ctx);
            go.transform().setLocalEulerAngles(r);
        } else if (k == "scale") {
            // Starts at one, so that whatever the codec leaves unset keeps the object at normal
            // size.
            Vector3 s = Vector3::one();
            Codec<Vector3>::read(v, s, ctx);
            go.transform().setLocalScale(s);
        } else if (k == "key" && !fromTemplate) {
            // Remembered for {"key": n} references. If two objects carry the same number, the one
            // built later replaces the earlier.
            if (v.is_number_integer()) keyed_[v.get<int64_t>()] = &go;
        } else if (fromTemplate && (k == "components" || k == "children")) {
            ctx.field.clear();
            ctx.error("a template's placement can't add '" + k + "'");
        }
    }
}

// Adds the listed components in order. A bad entry is reported and skipped without stopping the
// rest, while an unknown key inside an entry is reported and the component is still made.
void SceneBuilder::addComponents(GameObject& go, const Json& list, const std::string& path) {
    if (!list.is_array()) return error(path, "\"components\" must be a list");
    for (const Json& entry : list) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            error(path, "a component needs a \"type\"");
            continue;
        }
        std::string typeName = entry["type"].get<std::string>();
        const ComponentType* type = ComponentRegistry::instance().find(typeName);
        if (!type) {
            error(path, "unknown component type '" + typeName + "'");
            continue;
        }
        for (auto it = entry.begin(); it != entry.end(); ++it)
            if (!componentKeys.count(it.key()))
                error(path, "component '" + typeName + "': unknown key '" + it.key() + "'");
        Component* c = nullptr;
        // The object already has its Transform, so the entry configures that one instead of
        // attaching a second.
        if (typeName == "Transform") c = &go.transform();
        else {
            auto made = type->create();
            // The raw pointer is taken before the move, because ownership passes to the object and
            // made is empty afterwards.
            c = made.get();
            go.attach(std::move(made));
        }
        if (entry.contains("enabled") && entry["enabled"].is_boolean()) c->enabled_ = entry["enabled"].get<bool>();
        if (entry.contains("fields")) {
            if (!entry["fields"].is_object()) error(path, "component '" + typeName + "': \"fields\" must be a record");
            else pending_.push_back({c, type, &entry["fields"], path});
        }
    }
}

// Finds the object a reference means, or null. A whole-number "key" is decided by keyed_ alone,
// with no fallback to "id" or to the world. A reference that isn't a record must be a text, as
// get<std::string> throws for other types.
GameObject* SceneBuilder::resolve(const Json& ref) const {
    if (ref.is_object()) {
        if (ref.contains("key") && ref["key"].is_number_integer()) {
            auto it = keyed_.find(ref["key"].get<int64_t>());
            return it == keyed_.end() ? nullptr : it->second;
        }
        // Only an unsigned number counts as an id. The cast gives null when the id belongs to
        // something other than a GameObject.
        if (ref.contains("id") && ref["id"].is_number_unsigned())
            return dynamic_cast<GameObject*>(world_.findById(ref["id"].get<uint64_t>()));
        return nullptr;
    }
    std::string path = ref.get<std::string>();
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    // This builder's roots come before the world, so a tree's references prefer its own objects
    // over others of the same name. For "Level/Door/Knob" a root called "Level" is searched for
    // "Door/Knob"; if it has none, the next root of that name is tried.
    for (GameObject* root : roots_) {
        if (root->name() != first) continue;
        if (slash == std::string::npos) return root;
        if (Transform* t = root->transform().find(path.substr(slash + 1))) return &t->gameObject();
    }
    return world_.find(path);
}

// Must run once the tree is complete and roots_ is filled. Components are read in the order they
// were added, parents before their children.
void SceneBuilder::readAllFields() {
    for (const Pending& p : pending_) {
        ReadContext ctx;
        ctx.file = file_;
        ctx.objectPath = p.objectPath;
        ctx.component = p.type->name;
        ctx.resolveObject = [this](const Json& ref) { return resolve(ref); };
        readFields(*p.type->fields, *p.fields, p.component, ctx);
    }
    pending_.clear();
}

}  // namespace engine
