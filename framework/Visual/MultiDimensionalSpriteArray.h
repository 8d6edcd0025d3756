#pragma once
#include "engine/Core/Ref.h"
#include "framework/Common/MultiDimensionalArray.h"
#include "framework/Visual/ObjectSequence.h"

namespace OskUtils::Visual {

// One row of sequences, so that a scene can hold a board of them (rows of rows).
class MultiDimensionalSpriteArray : public Common::MultiDimensionalArray<engine::Ref<ObjectSequence>> {
public:
    MultiDimensionalSpriteArray() = default;
    explicit MultiDimensionalSpriteArray(int size) : MultiDimensionalArray(size) {}

    static void reflect(engine::Fields<MultiDimensionalSpriteArray>& f) {
        f.base<Common::MultiDimensionalArray<engine::Ref<ObjectSequence>>>();
    }
};

}  // namespace OskUtils::Visual
