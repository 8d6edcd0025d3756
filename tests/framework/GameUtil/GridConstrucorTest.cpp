/*
 * Builds boards from cell templates and checks the layout and the grid left behind. The fixture
 * writes its templates to a folder of its own and points the resource root there; a test then
 * loads a board that names a template and steps the world, which is when the building happens.
 * Rows carry the vertical offset and cells the horizontal one, so local positions are checked
 * separately. A finished builder is replaced by a GridRep, while one that cannot build yet stays
 * on its object.
 */
#include "framework/GameUtil/GridConstrucor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Core/World.h"
#include "engine/Resources/Resources.h"
#include "framework/GameUtil/GridRep.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::GameUtil;
using engine::GameObject;
using engine::LogType;
using engine::Vector3;
namespace fs = std::filesystem;

namespace {
// A content folder of its own with the cell templates.
struct Builder : ::testing::Test {
    TestWorld t;
    // Made from t.dataDir, so it must stay declared after t.
    fs::path root = t.dataDir / "content";

    Builder() {
        fs::create_directories(root / "templates");
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // anything reads it. Its size puts columns 1 apart and rows 0.5 apart.
        std::ofstream(root / "templates" / "Cell.json")
            << R"({"name": "Cell", "components": [{"type": "BoxCollider2D", "fields": {"size": [1, 0.5]}}]})";
        std::ofstream(root / "templates" / "BigCell.json")
            << R"({"name": "BigCell", "scale": [2, 3, 1], "components": [{"type": "BoxCollider2D", "fields": {"size": [1, 0.5]}}]})";
        std::ofstream(root / "templates" / "Plain.json") << R"({"name": "Plain"})";
        engine::Resources::setContentRoot(root);
    }
    // The root is a static setting that outlives the fixture; left alone, it would keep pointing
    // at this folder in later tests.
    ~Builder() override { engine::Resources::setContentRoot(OSK_CONTENT_DIR); }

    // Returns the board before any frame has run, so the caller must step to have it built. `more`
    // is pasted in as raw JSON and must begin with a comma.
    GameObject& board(int rows, int cols, const std::string& cell, const std::string& more = "") {
        t.loadSceneText(R"({"objects": [{"name": "Board", "position": [-3, 2, 0], "components": [{"type": "GridConstrucor", "fields": {"rows": )" +
                        std::to_string(rows) + R"(, "cols": )" + std::to_string(cols) + R"(, "CellPrefab": ")" + cell + "\"" + more +
                        "}}]}]}");
        return *t.find("Board");
    }
};
}  // namespace

TEST_F(Builder, LaysRowsDownAndCellsRightByTheCollidersSize) {
    GameObject& b = board(2, 3, "Cell");
    t.step();
    ASSERT_EQ(b.transform().childCount(), 2u);
    EXPECT_EQ(t.find("Board/row0")->transform().localPosition(), (Vector3{0, 0, 0}));
    EXPECT_EQ(t.find("Board/row1")->transform().localPosition(), (Vector3{0, -0.5f, 0}));
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            GameObject* cell = t.find("Board/row" + std::to_string(r) + "/cell_" + std::to_string(r) + "_" + std::to_string(c));
            ASSERT_NE(cell, nullptr) << r << c;
            EXPECT_EQ(cell->transform().localPosition(), (Vector3{float(c), 0, 0})) << r << c;
        }
    // The board stands at (-3, 2), the cell is 2 to the right and its row 0.5 down.
    EXPECT_EQ(t.find("Board/row1/cell_1_2")->transform().position(), (Vector3{-1, 1.5f, 0})) << "in world units under the board";
}

TEST_F(Builder, LeavesABoardInItsPlace) {
    GameObject& b = board(2, 3, "Cell");
    // The second frame gives a builder that was still there the chance to build again.
    t.step(2);
    EXPECT_EQ(b.getComponent<GridConstrucor>(), nullptr) << "it removed itself";
    auto* grid = b.getComponent<GridRep>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rows(), 2);
    EXPECT_EQ(grid->cols(), 3);
    EXPECT_EQ(grid->getChild({1, 2}), t.find("Board/row1/cell_1_2"));
    EXPECT_EQ(b.transform().childCount(), 2u) << "built once";
}

TEST_F(Builder, WaitsWhileACountIsNotPositiveOrTheTemplateIsMissing) {
    struct Case {
        int rows, cols;
        std::string cell;
    };
    // The last case has good counts but names no template, so each of the three inputs is the bad
    // one at least once.
    for (const Case& c : {Case{0, 3, "Cell"}, Case{2, 0, "Cell"}, Case{-1, 2, "Cell"}, Case{2, 2, ""}}) {
        GameObject& b = board(c.rows, c.cols, c.cell);
        t.step(3);
        EXPECT_EQ(b.transform().childCount(), 0u) << c.rows << "x" << c.cols << " " << c.cell;
        EXPECT_NE(b.getComponent<GridConstrucor>(), nullptr);
        EXPECT_EQ(b.getComponent<GridRep>(), nullptr);
        // Removed at once, because board() looks the next one up by the same name.
        t.world.destroyImmediate(b);
    }
}

TEST_F(Builder, CountsTheTemplatesScaleInTheCellSize) {
    // The collider of 1 by 0.5 is scaled by 2 and 3, so cells are 2 wide and rows 1.5 apart.
    board(2, 2, "BigCell");
    t.step();
    EXPECT_EQ(t.find("Board/row1")->transform().localPosition(), (Vector3{0, -1.5f, 0}));
    EXPECT_EQ(t.find("Board/row0/cell_0_1")->transform().localPosition(), (Vector3{2, 0, 0}));
}

TEST_F(Builder, ATemplateWithoutABoxColliderIsReportedAndSpacedByTheSetSizes) {
    // The sizes differ from those of the other templates, so the positions can only come from
    // these two fields. The spelling of `cellHeigth` is the field's own.
    board(2, 2, "Plain", R"(, "cellWidth": 1.25, "cellHeigth": 0.75)");
    t.step();
    EXPECT_EQ(t.console.count(LogType::Error, "templates/Plain.json"), 1);
    EXPECT_EQ(t.console.count(LogType::Error, "field 'CellPrefab'"), 1);
    EXPECT_EQ(t.find("Board/row1")->transform().localPosition(), (Vector3{0, -0.75f, 0}));
    EXPECT_EQ(t.find("Board/row1/cell_1_1")->transform().localPosition(), (Vector3{1.25f, 0, 0}));
}
