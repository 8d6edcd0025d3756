#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"

namespace engine {

class GameObject;
class Component;
class World;

using Json = nlohmann::json;

// Where a value is being read, so that an error can name the file, object and field.
class ReadContext {
public:
    std::string file;
    std::string objectPath;
    std::string component;
    std::string field;
    // Resolves a reference value (a path, {"key": n} or {"id": n}) to an object.
    std::function<GameObject*(const Json&)> resolveObject;
    int errors = 0;

    void error(const std::string& what);
    std::string where() const;
};

// How references are written when an object tree is copied.
class WriteContext {
public:
    std::function<Json(const GameObject&)> objectRef;
};

struct FieldInfo {
    std::string name;
    std::function<void(const Json&, void*, ReadContext&)> read;
    std::function<Json(const void*, WriteContext&)> write;
};

// Value conversion between field types and scene data.
template <class T, class Enable = void>
struct Codec;

template <class T>
class Fields;

template <class T>
concept Reflected = requires(Fields<T>& f) { T::reflect(f); };

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) { enumEntries(e); };

template <class A>
concept AssetType = requires(const std::string& path, const A& a) {
    { A::load(path) } -> std::convertible_to<std::shared_ptr<A>>;
    { a.path() } -> std::convertible_to<std::string>;
};

// The fields of a reflected type: `static void reflect(Fields<T>& f)` lists them.
template <class T>
class Fields {
public:
    explicit Fields(std::vector<FieldInfo>& list) : list_(list) {}

    template <class F, class Owner>
    Fields& field(const std::string& name, F Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>);
        list_.push_back({name,
                         [member](const Json& j, void* obj, ReadContext& ctx) {
                             Codec<F>::read(j, static_cast<T*>(obj)->*member, ctx);
                         },
                         [member](const void* obj, WriteContext& ctx) {
                             return Codec<F>::write(static_cast<const T*>(obj)->*member, ctx);
                         }});
        return *this;
    }

    // The fields of a base class, read into this object.
    template <class B>
    Fields& base() {
        static_assert(std::is_base_of_v<B, T>);
        for (const FieldInfo& f : fieldsOf<B>()) {
            list_.push_back({f.name,
                             [read = f.read](const Json& j, void* obj, ReadContext& ctx) {
                                 read(j, static_cast<B*>(static_cast<T*>(obj)), ctx);
                             },
                             [write = f.write](const void* obj, WriteContext& ctx) {
                                 return write(static_cast<const B*>(static_cast<const T*>(obj)), ctx);
                             }});
        }
        return *this;
    }

    template <class U>
    static const std::vector<FieldInfo>& fieldsOf() {
        static const std::vector<FieldInfo> list = [] {
            std::vector<FieldInfo> l;
            if constexpr (Reflected<U>) {
                Fields<U> f(l);
                U::reflect(f);
            }
            return l;
        }();
        return list;
    }

private:
    std::vector<FieldInfo>& list_;
};

template <class T>
const std::vector<FieldInfo>& fieldsOf() {
    return Fields<T>::template fieldsOf<T>();
}

// Reads the keys of `j` into the reflected object; unknown keys are errors.
void readFields(const std::vector<FieldInfo>& fields, const Json& j, void* obj, ReadContext& ctx);
Json writeFields(const std::vector<FieldInfo>& fields, const void* obj, WriteContext& ctx);

namespace codec {
void typeError(ReadContext& ctx, const char* expected);
}

template <>
struct Codec<bool> {
    static void read(const Json& j, bool& v, ReadContext& c) {
        if (j.is_boolean()) v = j.get<bool>();
        else if (j.is_number_integer()) v = j.get<int>() != 0;
        else codec::typeError(c, "true or false");
    }
    static Json write(bool v, WriteContext&) { return v; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void read(const Json& j, T& v, ReadContext& c) {
        if (!j.is_number()) return codec::typeError(c, "a number");
        if constexpr (std::is_integral_v<T>) {
            if (!j.is_number_integer()) return codec::typeError(c, "a whole number");
        }
        v = j.get<T>();
    }
    static Json write(T v, WriteContext&) { return v; }
};

template <>
struct Codec<std::string> {
    static void read(const Json& j, std::string& v, ReadContext& c) {
        if (j.is_string()) v = j.get<std::string>();
        else if (j.is_null()) v.clear();
        else codec::typeError(c, "a text");
    }
    static Json write(const std::string& v, WriteContext&) { return v; }
};

template <>
struct Codec<Vector2> {
    static void read(const Json& j, Vector2& v, ReadContext& c);
    static Json write(Vector2 v, WriteContext&) { return Json::array({v.x, v.y}); }
};

template <>
struct Codec<Vector3> {
    static void read(const Json& j, Vector3& v, ReadContext& c);
    static Json write(Vector3 v, WriteContext&) { return Json::array({v.x, v.y, v.z}); }
};

template <>
struct Codec<Color> {
    static void read(const Json& j, Color& v, ReadContext& c);
    static Json write(Color v, WriteContext&) { return v.toHex(); }
};

template <>
struct Codec<Rect> {
    static void read(const Json& j, Rect& v, ReadContext& c);
    static Json write(Rect v, WriteContext&) { return Json::array({v.x, v.y, v.width, v.height}); }
};

template <NamedEnum E>
struct Codec<E> {
    static void read(const Json& j, E& v, ReadContext& c) {
        if (j.is_number_integer()) {
            v = E(j.get<int>());
            return;
        }
        if (j.is_string()) {
            for (auto& [name, value] : enumEntries(E{}))
                if (j.get<std::string>() == name) {
                    v = value;
                    return;
                }
            c.error("unknown value '" + j.get<std::string>() + "'");
            return;
        }
        codec::typeError(c, "a name or a number");
    }
    static Json write(E v, WriteContext&) {
        for (auto& [name, value] : enumEntries(E{}))
            if (value == v) return name;
        return int(v);
    }
};

template <class E>
struct Codec<std::vector<E>> {
    static void read(const Json& j, std::vector<E>& v, ReadContext& c) {
        if (!j.is_array()) return codec::typeError(c, "a list");
        v.clear();
        std::string field = c.field;
        for (size_t i = 0; i < j.size(); ++i) {
            c.field = field + "[" + std::to_string(i) + "]";
            E item{};
            Codec<E>::read(j[i], item, c);
            v.push_back(std::move(item));
        }
        c.field = field;
    }
    static Json write(const std::vector<E>& v, WriteContext& c) {
        Json out = Json::array();
        for (const E& item : v) out.push_back(Codec<E>::write(item, c));
        return out;
    }
};

// Nested records with their own reflect.
template <Reflected R>
    requires(!std::is_base_of_v<Component, R>)
struct Codec<R> {
    static void read(const Json& j, R& v, ReadContext& c) {
        if (!j.is_object()) return codec::typeError(c, "a record");
        std::string field = c.field;
        readFields(fieldsOf<R>(), j, &v, c);
        c.field = field;
    }
    static Json write(const R& v, WriteContext& c) { return writeFields(fieldsOf<R>(), &v, c); }
};

namespace codec {
GameObject* readObjectRef(const Json& j, ReadContext& c);
Json writeObjectRef(const GameObject* go, WriteContext& c);
Component* findComponent(GameObject& go, const std::function<bool(Component*)>& isType);
}  // namespace codec

template <>
struct Codec<Ref<GameObject>> {
    static void read(const Json& j, Ref<GameObject>& v, ReadContext& c) { v = codec::readObjectRef(j, c); }
    static Json write(const Ref<GameObject>& v, WriteContext& c) { return codec::writeObjectRef(v.get(), c); }
};

// A handle to a component (or interface) found on the referenced object.
template <class T>
struct Codec<Ref<T>, std::enable_if_t<!std::is_same_v<T, GameObject>>> {
    static void read(const Json& j, Ref<T>& v, ReadContext& c) {
        GameObject* go = codec::readObjectRef(j, c);
        v = nullptr;
        if (!go) return;
        Component* found = codec::findComponent(*go, [](Component* comp) { return dynamic_cast<T*>(comp) != nullptr; });
        if (!found) return c.error("the object has no component of the field's type");
        v = dynamic_cast<T*>(found);
    }
    static Json write(const Ref<T>& v, WriteContext& c);
};

// Assets by path ("Sprites/star.png"); a missing asset leaves the field empty.
template <AssetType A>
struct Codec<std::shared_ptr<A>> {
    static void read(const Json& j, std::shared_ptr<A>& v, ReadContext& c) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        if (!j.is_string()) return codec::typeError(c, "an asset path");
        v = A::load(j.get<std::string>());
    }
    static Json write(const std::shared_ptr<A>& v, WriteContext&) { return v ? Json(v->path()) : Json(nullptr); }
};

}  // namespace engine

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"

namespace engine {
template <class T>
Json Codec<Ref<T>, std::enable_if_t<!std::is_same_v<T, GameObject>>>::write(const Ref<T>& v, WriteContext& c) {
    T* t = v.get();
    if (!t) return nullptr;
    auto* comp = dynamic_cast<Component*>(t);
    return codec::writeObjectRef(comp ? &comp->gameObject() : nullptr, c);
}
}  // namespace engine
