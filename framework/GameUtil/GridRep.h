#pragma once
#include "framework/GameUtil/GridRepGenereic.h"
#include "framework/GameUtil/GridRow.h"

namespace OskUtils::GameUtil {

// The board of scene objects that the games use.
class GridRep : public GridRepGenereic<engine::GameObject, GridRow> {
public:
    static void reflect(engine::Fields<GridRep>& f) { f.base<GridRepGenereic<engine::GameObject, GridRow>>(); }
};

}  // namespace OskUtils::GameUtil
