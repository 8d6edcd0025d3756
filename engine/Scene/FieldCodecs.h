/*
 * Turns single field values into JSON and back, with the Codec specialisation picked by the
 * field's C++ type. Composite codecs lean on others: a list calls its element's codec, and a
 * record runs readFields or writeFields over its own field list, which leads back here for each
 * member. Problems in the data are reported through the ReadContext instead of being returned, and
 * its field text is kept in step so that a message names the exact place. References pass through
 * the callbacks of the read and write contexts, since a codec alone cannot know the scene's
 * objects.
 */
#pragma once
// The codecs of the field types. They reach the JSON values only through the small
// functions of `codec` (FieldCodecs.cpp), so that the JSON library's full header stays out
// of every header that lists fields.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Scene/Fields.h"

namespace engine {

namespace codec {
// Only reports; the caller must return by itself to leave its value alone.
void typeError(ReadContext& ctx, const char* expected);

bool isNull(const Json& j);
bool isBoolean(const Json& j);
// The JSON library decides by how the number was written: 3 is an integer, 3.0 is not.
bool isInteger(const Json& j);
bool isNumber(const Json& j);
bool isString(const Json& j);
bool isArray(const Json& j);
bool isObject(const Json& j);

// The getters below expect the matching kind to have been checked first; text() on a number, for
// one, throws the JSON library's type_error.
bool boolean(const Json& j);
std::int64_t integer(const Json& j);
double real(const Json& j);
std::string text(const Json& j);
std::size_t size(const Json& j);
// The index must be below size(j); it is not checked.
const Json& element(const Json& j, std::size_t index);

void setNull(Json& out);
void setBoolean(Json& out, bool v);
void setInteger(Json& out, std::int64_t v);
void setUnsigned(Json& out, std::uint64_t v);
void setReal(Json& out, double v);
void setText(Json& out, const std::string& v);
void setFloats(Json& out, std::initializer_list<float> values);
// Makes `out` an empty list.
void setList(Json& out);
// Adds a null entry to the list and returns it.
Json& append(Json& list);

// Gives nullptr both for a JSON null, which is a valid empty reference, and after a reported
// error.
GameObject* readObjectRef(const Json& j, ReadContext& c);
void writeObjectRef(const GameObject* go, Json& out, WriteContext& c);
Component* findComponent(GameObject& go, const std::function<bool(Component*)>& isType);
}  // namespace codec

template <>
struct Codec<bool> {
    static void read(const Json& j, bool& v, ReadContext& c);
    static void write(bool v, Json& out, WriteContext&) { codec::setBoolean(out, v); }
};

// bool also counts as arithmetic, so it is excluded here and left to its own codec, which writes
// true and false.
template <class T>
struct Codec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void read(const Json& j, T& v, ReadContext& c) {
        if (!codec::isNumber(j)) return codec::typeError(c, "a number");
        // A whole-number field refuses 2.0, while a floating-point field takes both 2 and 2.0.
        if constexpr (std::is_integral_v<T>) {
            if (!codec::isInteger(j)) return codec::typeError(c, "a whole number");
            v = static_cast<T>(codec::integer(j));
        } else {
            v = static_cast<T>(codec::real(j));
        }
    }
    // Unsigned values have a path of their own: a 64-bit value above the signed maximum would turn
    // negative in setInteger.
    static void write(T v, Json& out, WriteContext&) {
        if constexpr (std::is_floating_point_v<T>) codec::setReal(out, v);
        else if constexpr (std::is_unsigned_v<T>) codec::setUnsigned(out, v);
        else codec::setInteger(out, v);
    }
};

template <>
struct Codec<std::string> {
    static void read(const Json& j, std::string& v, ReadContext& c);
    static void write(const std::string& v, Json& out, WriteContext&) { codec::setText(out, v); }
};

template <>
struct Codec<Vector2> {
    static void read(const Json& j, Vector2& v, ReadContext& c);
    static void write(Vector2 v, Json& out, WriteContext&) { codec::setFloats(out, {v.x, v.y}); }
};

template <>
struct Codec<Vector3> {
    static void read(const Json& j, Vector3& v, ReadContext& c);
    static void write(Vector3 v, Json& out, WriteContext&) { codec::setFloats(out, {v.x, v.y, v.z}); }
};

template <>
struct Codec<Color> {
    static void read(const Json& j, Color& v, ReadContext& c);
    // Written as hex text, although read also takes a list of numbers.
    static void write(Color v, Json& out, WriteContext&) { codec::setText(out, v.toHex()); }
};

template <>
struct Codec<Rect> {
    static void read(const Json& j, Rect& v, ReadContext& c);
    static void write(Rect v, Json& out, WriteContext&) { codec::setFloats(out, {v.x, v.y, v.width, v.height}); }
};

template <NamedEnum E>
struct Codec<E> {
    static void read(const Json& j, E& v, ReadContext& c) {
        // A number is taken without looking for a named entry, so a value that write could only
        // store as a number can be read back.
        if (codec::isInteger(j)) {
            v = E(int(codec::integer(j)));
            return;
        }
        if (codec::isString(j)) {
            const std::string given = codec::text(j);
            for (auto& [name, value] : enumEntries(E{}))
                if (given == name) {
                    v = value;
                    return;
                }
            c.error("unknown value '" + given + "'");
            return;
        }
        codec::typeError(c, "a name or a number");
    }
    static void write(E v, Json& out, WriteContext&) {
        // When several names share a value, the first entry's name is the one written.
        for (auto& [name, value] : enumEntries(E{}))
            if (value == v) return codec::setText(out, name);
        codec::setInteger(out, int(v));
    }
};

template <class E>
struct Codec<std::vector<E>> {
    static void read(const Json& j, std::vector<E>& v, ReadContext& c) {
        if (!codec::isArray(j)) return codec::typeError(c, "a list");
        // The JSON list replaces the old content instead of adding to it; a value that is no list
        // has already returned with the old content kept.
        v.clear();
        std::string field = c.field;
        for (std::size_t i = 0; i < codec::size(j); ++i) {
            c.field = field + "[" + std::to_string(i) + "]";
            // An element that cannot be read is still added, with the value it starts with here,
            // so later elements keep their positions: [1, "x", 3] read as int gives 1, 0, 3 and
            // one error for entry [1].
            E item{};
            Codec<E>::read(codec::element(j, i), item, c);
            v.push_back(std::move(item));
        }
        c.field = field;
    }
    static void write(const std::vector<E>& v, Json& out, WriteContext& c) {
        codec::setList(out);
        // The reference from append is used up before the next append, which may move the list's
        // entries.
        for (const E& item : v) Codec<E>::write(item, codec::append(out), c);
    }
};

// Nested records with their own reflect.
template <Reflected R>
    requires(!std::is_base_of_v<Component, R>)
struct Codec<R> {
    static void read(const Json& j, R& v, ReadContext& c) {
        if (!codec::isObject(j)) return codec::typeError(c, "a record");
        std::string field = c.field;
        // Only keys present in the JSON are visited, so members it leaves out keep the values v
        // came with.
        readFields(fieldsOf<R>(), j, &v, c);
        c.field = field;
    }
    static void write(const R& v, Json& out, WriteContext& c) { writeFields(fieldsOf<R>(), &v, out, c); }
};

template <>
struct Codec<Ref<GameObject>> {
    static void read(const Json& j, Ref<GameObject>& v, ReadContext& c) { v = codec::readObjectRef(j, c); }
    static void write(const Ref<GameObject>& v, Json& out, WriteContext& c) {
        codec::writeObjectRef(v.get(), out, c);
    }
};

// A handle to a component (or interface) found on the referenced object.
template <class T>
struct Codec<Ref<T>, std::enable_if_t<!std::is_same_v<T, GameObject>>> {
    static void read(const Json& j, Ref<T>& v, ReadContext& c) {
        GameObject* go = codec::readObjectRef(j, c);
        // Emptied before the checks, so a failed read leaves no reference to the earlier target.
        v = nullptr;
        if (!go) return;
        // The dynamic_cast starts from Component, so T may also be an interface that the concrete
        // component implements beside it. The first match on the object is taken.
        Component* found = codec::findComponent(*go, [](Component* comp) { return dynamic_cast<T*>(comp) != nullptr; });
        if (!found) return c.error("the object has no component of the field's type");
        v = dynamic_cast<T*>(found);
    }
    // Defined at the end of the file, because it needs the full Component and GameObject types,
    // whose headers are included only after the codecs.
    static void write(const Ref<T>& v, Json& out, WriteContext& c);
};

// Assets by path ("Sprites/star.png"); a missing asset leaves the field empty.
template <AssetType A>
struct Codec<std::shared_ptr<A>> {
    static void read(const Json& j, std::shared_ptr<A>& v, ReadContext& c) {
        if (codec::isNull(j)) {
            v.reset();
            return;
        }
        // Another kind of value keeps the current asset, unlike null, which clears it.
        if (!codec::isString(j)) return codec::typeError(c, "an asset path");
        v = A::load(codec::text(j));
    }
    static void write(const std::shared_ptr<A>& v, Json& out, WriteContext&) {
        if (v) codec::setText(out, v->path());
        else codec::setNull(out);
    }
};

}  // namespace engine

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"

namespace engine {
// Only the owning object is stored, not which component was meant; reading searches that object
// again for its first T. An empty handle, or a T that is no Component, is written as null.
template <class T>
void Codec<Ref<T>, std::enable_if_t<!std::is_same_v<T, GameObject>>>::write(const Ref<T>& v, Json& out,
                                                                             WriteContext& c) {
    T* t = v.get();
    auto* comp = t ? dynamic_cast<Component*>(t) : nullptr;
    codec::writeObjectRef(comp ? &comp->gameObject() : nullptr, out, c);
}
}  // namespace engine
