/*
 * Moves records between C++ objects and JSON: readFields and writeFields pair the keys of a JSON
 * object with a type's field list and hand each value to that field's own function. The rest is
 * the JSON side of the codecs, thin wrappers over nlohmann::json and the reads of the basic types.
 * A mistake in the data is counted and logged on the ReadContext and reading goes on, so one pass
 * can report several bad fields.
 */
#include "engine/Scene/Fields.h"

#include <nlohmann/json.hpp>

#include "engine/Platform/Console.h"

namespace engine {

// Empty parts are left out. With all of them set it gives, for example: scenes/Main.json: object
// 'Root/Star': component 'Mover' field 'speed'.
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

// The JSON's keys lead, not the field list: a field without a key keeps its value, and a key
// without a field is an error. obj must point to the type that the list describes, as void* hides
// any mismatch.
void readFields(const std::vector<FieldInfo>& fields, const Json& j, void* obj, ReadContext& ctx) {
    std::string outer = ctx.field;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const FieldInfo* found = nullptr;
        for (const FieldInfo& f : fields)
            if (f.name == it.key()) {
                found = &f;
                break;
            }
        // Nested records extend the outer name: key "x" inside "start" is reported as "start.x".
        // The outer name is put back after the loop for the caller's next message.
        ctx.field = outer.empty() ? it.key() : outer + "." + it.key();
        if (!found) ctx.error("unknown field");
        else found->read(it.value(), obj, ctx);
    }
    ctx.field = outer;
}

void writeFields(const std::vector<FieldInfo>& fields, const void* obj, Json& out, WriteContext& ctx) {
    out = Json::object();
    // out[f.name] inserts a null entry under that name, which the field's write then fills.
    for (const FieldInfo& f : fields) f.write(obj, out[f.name], ctx);
}

namespace codec {

void typeError(ReadContext& ctx, const char* expected) { ctx.error(std::string("expected ") + expected); }

bool isNull(const Json& j) { return j.is_null(); }
bool isBoolean(const Json& j) { return j.is_boolean(); }
bool isInteger(const Json& j) { return j.is_number_integer(); }
bool isNumber(const Json& j) { return j.is_number(); }
bool isString(const Json& j) { return j.is_string(); }
bool isArray(const Json& j) { return j.is_array(); }
bool isObject(const Json& j) { return j.is_object(); }

bool boolean(const Json& j) { return j.get<bool>(); }
std::int64_t integer(const Json& j) { return j.get<std::int64_t>(); }
double real(const Json& j) { return j.get<double>(); }
std::string text(const Json& j) { return j.get<std::string>(); }
std::size_t size(const Json& j) { return j.size(); }
const Json& element(const Json& j, std::size_t index) { return j[index]; }

void setNull(Json& out) { out = nullptr; }
void setBoolean(Json& out, bool v) { out = v; }
void setInteger(Json& out, std::int64_t v) { out = v; }
void setUnsigned(Json& out, std::uint64_t v) { out = v; }
void setReal(Json& out, double v) { out = v; }
void setText(Json& out, const std::string& v) { out = v; }

void setFloats(Json& out, std::initializer_list<float> values) {
    out = Json::array();
    for (float v : values) out.push_back(v);
}

// Set to an array at once, so that a list without items is written as [] and not as null.
void setList(Json& out) { out = Json::array(); }

Json& append(Json& list) {
    list.push_back(nullptr);
    // Valid only until the list grows again, since its entries may then move.
    return list.back();
}

// out needs room for max numbers. Slots beyond the list's length keep the caller's defaults, and a
// bad entry can leave out half filled, so callers pass a local array and copy it only on true.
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
    // A reference is a text, or a record with "key" or "id"; what these mean is left to
    // resolveObject. Without a resolver the object counts as not found.
    if (!j.is_string() && !(j.is_object() && (j.contains("key") || j.contains("id")))) {
        typeError(c, "an object path");
        return nullptr;
    }
    GameObject* go = c.resolveObject ? c.resolveObject(j) : nullptr;
    if (!go) c.error("no object '" + (j.is_string() ? j.get<std::string>() : j.dump()) + "'");
    return go;
}

void writeObjectRef(const GameObject* go, Json& out, WriteContext& c) {
    if (!go) out = nullptr;
    else c.objectRef(*go, out);
}

Component* findComponent(GameObject& go, const std::function<bool(Component*)>& isType) {
    for (auto& comp : go.components())
        if (isType(comp.get())) return comp.get();
    return nullptr;
}

}  // namespace codec

void Codec<bool>::read(const Json& j, bool& v, ReadContext& c) {
    if (j.is_boolean()) v = j.get<bool>();
    else if (j.is_number_integer()) v = j.get<int>() != 0;
    else codec::typeError(c, "true or false");
}

void Codec<std::string>::read(const Json& j, std::string& v, ReadContext& c) {
    if (j.is_string()) v = j.get<std::string>();
    else if (j.is_null()) v.clear();
    else codec::typeError(c, "a text");
}

void Codec<Vector2>::read(const Json& j, Vector2& v, ReadContext& c) {
    float f[3] = {0, 0, 0};
    // A third number is accepted and dropped: [3, 4, 9] gives (3, 4).
    if (codec::readFloats(j, f, 2, 3, c, "[x, y]")) v = {f[0], f[1]};
}

void Codec<Vector3>::read(const Json& j, Vector3& v, ReadContext& c) {
    float f[3] = {0, 0, 0};
    // Two numbers are enough, and z then stays 0.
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
    // The defaults supply the alpha: [1, 0, 0] gives {1, 0, 0, 1}, opaque red.
    float f[4] = {1, 1, 1, 1};
    if (codec::readFloats(j, f, 3, 4, c, "a colour \"#RRGGBB\" or [r, g, b, a]")) v = {f[0], f[1], f[2], f[3]};
}

}  // namespace engine
