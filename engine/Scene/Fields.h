#pragma once
// Only the forward declaration of the JSON library: this header reaches most of the
// program, and the library's full header is the slowest thing a build compiles.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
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
    std::function<void(const GameObject&, Json& out)> objectRef;
};

struct FieldInfo {
    std::string name;
    std::function<void(const Json&, void*, ReadContext&)> read;
    std::function<void(const void*, Json& out, WriteContext&)> write;
};

// Value conversion between field types and scene data (FieldCodecs.h):
// `static void read(const Json&, T&, ReadContext&)` and `static void write(const T&, Json& out, WriteContext&)`.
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
                         [member](const void* obj, Json& out, WriteContext& ctx) {
                             Codec<F>::write(static_cast<const T*>(obj)->*member, out, ctx);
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
                             [write = f.write](const void* obj, Json& out, WriteContext& ctx) {
                                 write(static_cast<const B*>(static_cast<const T*>(obj)), out, ctx);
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
// Writes the fields of the reflected object into `out` as one JSON object.
void writeFields(const std::vector<FieldInfo>& fields, const void* obj, Json& out, WriteContext& ctx);

}  // namespace engine

#include "engine/Scene/FieldCodecs.h"
