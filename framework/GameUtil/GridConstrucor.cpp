/*
 * Builds a grid of cell copies once, then hands the object over to GridRep. update() waits until
 * both counts and the template are set; build() creates the rows, fills them through makeCell()
 * and takes the spacing from the first copy. GridRep comes last because it reads the finished
 * child layout when it is created.
 */
#include "framework/GameUtil/GridConstrucor.h"

#include <cmath>
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Physics/BoxCollider2D.h"
#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"
#include "framework/GameUtil/GridRep.h"

namespace OskUtils::GameUtil {

REGISTER_COMPONENT(GridConstrucor);

void GridConstrucor::update() {
    if (built_ || rows < 1 || cols < 1 || !CellPrefab) return;
    build();
}

void GridConstrucor::build() {
    // Set before any work, so that a failed build is not tried again next frame, which would add a
    // second set of rows.
    built_ = true;
    engine::World& w = world();
    for (int r = 0; r < rows; ++r) {
        engine::Transform& row = w.createObject("row" + std::to_string(r), &transform()).transform();
        for (int c = 0; c < cols; ++c) {
            engine::GameObject* cell = makeCell(row, r, c);
            // Giving up here keeps the rows made so far and adds no GridRep.
            if (!cell) return;
            // The first copy gives the size; row 0 and column 0 sit at 0 whatever it is.
            if (r == 0 && c == 0) takeCellSize(*cell);
            cell->transform().setLocalPosition({cellWidth * float(c), 0, 0});
        }
        // Rows run down the negative y axis: with cellHeigth 1.5, row 2 sits at y -3.
        row.setLocalPosition({0, -cellHeigth * float(r), 0});
    }
    gameObject().addComponent<GridRep>();
    w.destroy(*this);
}

engine::GameObject* GridConstrucor::makeCell(engine::Transform& row, int r, int c) {
    engine::GameObject* cell = CellPrefab->instantiate(world(), &row);
    if (!cell) {
        engine::Console::logError("templates/" + CellPrefab->path() + ".json: the cell template of '" + gameObject().path() +
                                      "' (field 'CellPrefab') could not be built; the board stays unfinished",
                                  &gameObject());
        return nullptr;
    }
    cell->setName("cell_" + std::to_string(r) + "_" + std::to_string(c));
    return cell;
}

// The collider's size as the copy shows it, its scale included. Without a box collider
// the sizes set on the builder stand.
void GridConstrucor::takeCellSize(engine::GameObject& cell) {
    auto* box = cell.getComponent<engine::BoxCollider2D>();
    if (!box) {
        engine::Console::logError("templates/" + CellPrefab->path() + ".json: the cell template of '" + gameObject().path() +
                                      "' (field 'CellPrefab') has no BoxCollider2D; the cells are spaced by cellWidth and cellHeigth",
                                  &gameObject());
        return;
    }
    engine::Vector3 scale = cell.transform().localScale();
    // The absolute value keeps the size of a mirrored cell positive: width 2 at scale -0.5 gives
    // 1.
    cellWidth = box->size.x * std::abs(scale.x);
    cellHeigth = box->size.y * std::abs(scale.y);
}

}  // namespace OskUtils::GameUtil
