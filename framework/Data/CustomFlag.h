#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

namespace OskUtils::Data {

// A custom flag's value on its way between the typed SetCustom/GetCustom and the
// settings store. `value` holds std::monostate when the caller used a type that flags
// cannot hold, so that the store reports it in its own order of checks.
struct CustomFlag {
    std::variant<std::monostate, std::string, int32_t, bool, float> value;

    template <class T>
    static constexpr bool isAccepted() {
        return std::is_same_v<T, std::string> || std::is_same_v<T, int32_t> || std::is_same_v<T, bool> ||
               std::is_same_v<T, float>;
    }

    template <class T>
    static CustomFlag of(const T& v) {
        using D = std::decay_t<T>;
        if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) return {std::string(v)};
        else if constexpr (isAccepted<D>()) return {v};
        else return {};
    }

    // The empty value of T ("", 0, false, 0.0), or monostate for a type flags cannot hold.
    template <class T>
    static CustomFlag emptyOf() {
        if constexpr (isAccepted<T>()) return {T{}};
        else return {};
    }

    template <class T>
    void assignTo(T& result) const {
        if constexpr (isAccepted<T>()) {
            if (const T* v = std::get_if<T>(&value)) result = *v;
        }
    }

    // Throws std::invalid_argument when the flag's type cannot be stored.
    static void CheckType(const CustomFlag& flag);
};

}  // namespace OskUtils::Data
