#pragma once
#include <memory>

#include "engine/Core/Component.h"
#include "engine/Scene/Fields.h"
#include "engine/Scene/Prefab.h"

namespace OskUtils::GameUtil {

// Lays out a board under its object from a cell template: "row" + r objects one cell
// height apart downwards, each with "cell_" + r + "_" + c copies one cell width apart to
// the right. Then it puts a GridRep on the object and removes itself.
class GridConstrucor : public engine::Component {
public:
    int rows = 0;
    int cols = 0;
    // The cell; its 2D box collider gives the cell size.
    std::shared_ptr<engine::Prefab> CellPrefab;
    float cellWidth = 0;
    float cellHeigth = 0;

    static void reflect(engine::Fields<GridConstrucor>& f) {
        f.field("rows", &GridConstrucor::rows)
            .field("cols", &GridConstrucor::cols)
            .field("CellPrefab", &GridConstrucor::CellPrefab)
            .field("cellWidth", &GridConstrucor::cellWidth)
            .field("cellHeigth", &GridConstrucor::cellHeigth);
    }

    // Waits until there is something to build; a count below one builds nothing.
    void update() override;

private:
    void build();
    engine::GameObject* makeCell(engine::Transform& row, int r, int c);
    void takeCellSize(engine::GameObject& cell);

    bool built_ = false;
};

}  // namespace OskUtils::GameUtil
