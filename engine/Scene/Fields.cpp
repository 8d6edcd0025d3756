#include "engine/Scene/Fields.h"

#include "engine/Platform/Console.h"

namespace engine {

std::string ReadContext::where() const {
    std::string w = file.empty() ? std::string("<data>") : file;
    if (!objectPath.empty()) w += ": object '" + objectPath + "'";
    if (!component.empty()) w += ": component '" + component + "'";
    if (!field.empty()) w += " field '" + field + "'";
    return w;
}

void ReadContext::error(const std::string& what) {
    ++errors;
    Console::logError(where() + ": " + what);
}

void readFields(const std::vector<FieldInfo>& fields, const Json& j, void* obj, ReadContext& ctx) {
    std::string outer = ctx.field;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const FieldInfo* found = nullptr;
        for (const FieldInfo& f : fields)
            if (f.name == it.key()) {
                found = &f;
                break;
            }
        ctx.field = outer.empty() ? it.key() : outer + "." + it.key();
        if (!found) ctx.error("unknown field");
        else found->read(it.value(), obj, ctx);
    }
    ctx.field = outer;
}

Json writeFields(const std::vector<FieldInfo>& fields, const void* obj, WriteContext& ctx) {
    Json out = Json::object();
    for (const FieldInfo& f : fields) out[f.name] = f.write(obj, ctx);
    return out;
}

namespace codec {

void typeError(ReadContext& ctx, const char* expected) { ctx.error(std::string("expected ") + expected); }

static bool readFloats(const Json& j, float* out, size_t min, size_t max, ReadContext& c, const char* what) {
    if (!j.is_array() || j.size() < min || j.size() > max) {
        typeError(c, what);
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            typeError(c, what);
            return false;
        }
        out[i] = j[i].get<float>();
    }
    return true;
}

GameObject* readObjectRef(const Json& j, ReadContext& c) {
    if (j.is_null()) return nullptr;
    if (!j.is_string() && !(j.is_object() && (j.contains("key") || j.contains("id")))) {
        typeError(c, "an object path");
        return nullptr;
    }
    GameObject* go = c.resolveObject ? c.resolveObject(j) : nullptr;
    if (!go) c.error("no object '" + (j.is_string() ? j.get<std::string>() : j.dump()) + "'");
    return go;
}

Json writeObjectRef(const GameObject* go, WriteContext& c) {
    if (!go) return nullptr;
    return c.objectRef(*go);
}

Component* findComponent(GameObject& go, const std::function<bool(Component*)>& isType) {
    for (auto& comp : go.components())
        if (isType(comp.get())) return comp.get();
    return nullptr;
}

}  // namespace codec

void Codec<Vector2>::read(const Json& j, Vector2& v, ReadContext& c) {
    float f[3] = {0, 0, 0};
    if (codec::readFloats(j, f, 2, 3, c, "[x, y]")) v = {f[0], f[1]};
}

void Codec<Vector3>::read(const Json& j, Vector3& v, ReadContext& c) {
    float f[3] = {0, 0, 0};
    if (codec::readFloats(j, f, 2, 3, c, "[x, y, z]")) v = {f[0], f[1], f[2]};
}

void Codec<Rect>::read(const Json& j, Rect& v, ReadContext& c) {
    float f[4] = {0, 0, 0, 0};
    if (codec::readFloats(j, f, 4, 4, c, "[x, y, width, height]")) v = {f[0], f[1], f[2], f[3]};
}

void Codec<Color>::read(const Json& j, Color& v, ReadContext& c) {
    if (j.is_string()) {
        if (!Color::parseHex(j.get<std::string>(), v)) codec::typeError(c, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return;
    }
    float f[4] = {1, 1, 1, 1};
    if (codec::readFloats(j, f, 3, 4, c, "a colour \"#RRGGBB\" or [r, g, b, a]")) v = {f[0], f[1], f[2], f[3]};
}

}  // namespace engine
