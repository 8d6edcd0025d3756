#pragma once
#include <vector>

#include "engine/Scene/Fields.h"

namespace OskUtils::Common {

// One array field `elements`, so that data files can hold arrays of arrays.
template <class T>
class MultiDimensionalArray {
public:
    std::vector<T> elements;

    static void reflect(engine::Fields<MultiDimensionalArray>& f) { f.field("elements", &MultiDimensionalArray::elements); }

    int Length() const { return int(elements.size()); }
    T& operator[](int i) { return elements.at(size_t(i)); }
    const T& operator[](int i) const { return elements.at(size_t(i)); }
    auto begin() { return elements.begin(); }
    auto end() { return elements.end(); }
    auto begin() const { return elements.begin(); }
    auto end() const { return elements.end(); }
};

}  // namespace OskUtils::Common
