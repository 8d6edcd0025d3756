#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Scene/Fields.h"

namespace OskUtils::Common {

// One array field `elements`, so that data files can hold arrays of arrays.
template <class T>
class MultiDimensionalArray {
public:
    std::vector<T> elements;

    MultiDimensionalArray() = default;
    explicit MultiDimensionalArray(int size) : elements(size_t(size)) {}

    static void reflect(engine::Fields<MultiDimensionalArray>& f) { f.field("elements", &MultiDimensionalArray::elements); }

    int Length() const { return int(elements.size()); }
    // An index outside the array throws std::out_of_range, its message ending in "(index)".
    T& operator[](int i) { return elements[checked(i)]; }
    const T& operator[](int i) const { return elements[checked(i)]; }
    auto begin() { return elements.begin(); }
    auto end() { return elements.end(); }
    auto begin() const { return elements.begin(); }
    auto end() const { return elements.end(); }

private:
    size_t checked(int i) const {
        try {
            (void)elements.at(size_t(i));
        } catch (const std::out_of_range& e) {
            throw std::out_of_range(std::string(e.what()) + "(" + std::to_string(i) + ")");
        }
        return size_t(i);
    }
};

}  // namespace OskUtils::Common
