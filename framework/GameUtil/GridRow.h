/*
 * Gives a row of object references a type of its own; the reflected fields are just those of the
 * array base, so a row adds no state.
 */
#pragma once
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "framework/Common/MultiDimensionalArray.h"

namespace OskUtils::GameUtil {

// One row of a board of scene objects.
class GridRow : public Common::MultiDimensionalArray<engine::Ref<engine::GameObject>> {
public:
    GridRow() = default;
    explicit GridRow(int size) : MultiDimensionalArray(size) {}

    static void reflect(engine::Fields<GridRow>& f) {
        f.base<Common::MultiDimensionalArray<engine::Ref<engine::GameObject>>>();
    }
};

}  // namespace OskUtils::GameUtil
