/*
 * Loads boards as scene text and asks the grid about cells, neighbours, edges and random points.
 * The grid takes its cells from the rows beneath its object unless the scene hands it a grid, and
 * it can be asked right after loading, without a step. Questions by position answer with null
 * outside the board, whereas directional questions about an object that is no cell throw. The last
 * test does the same with a component type in place of whole objects.
 */
#include "framework/GameUtil/GridRep.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/Core/World.h"
#include "framework/Common/Exceptions.h"
#include "framework/Common/MultiDimensionalArray.h"
#include "framework/Common/RandomInt.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::GameUtil;
using engine::GameObject;
using engine::LogType;

namespace {
// A board "Board" of rows "row<r>" with cells "c<r><c>"; `lengths` gives each row's cells.
std::string boardScene(const std::vector<int>& lengths, const std::string& gridField = "") {
    // Lengths {2, 1} give c00 and c01 under row0 and c10 under row1. Commas go before each item
    // but the first, which keeps the JSON valid for rows of any length, even none.
    std::string rows;
    for (size_t r = 0; r < lengths.size(); ++r) {
        std::string cells;
        for (int c = 0; c < lengths[r]; ++c)
            cells += std::string(c ? "," : "") + R"({"name": "c)" + std::to_string(r) + std::to_string(c) + R"("})";
        rows += std::string(r ? "," : "") + R"({"name": "row)" + std::to_string(r) + R"(", "children": [)" + cells + "]}";
    }
    // `gridField` is raw JSON for the whole field; when it is empty the field is left out, so the
    // grid has to read the rows itself.
    std::string fields = gridField.empty() ? "{}" : R"({"grid": )" + gridField + "}";
    return R"({"objects": [{"name": "Board", "components": [{"type": "GridRep", "fields": )" + fields +
           R"(}], "children": [)" + rows + R"(]}, {"name": "Stranger"}]})";
}

// Joins the points into one string, so a comparison checks their order as well as their number.
std::string points(const std::vector<GridPoint>& ps) {
    std::string out;
    for (const GridPoint& p : ps) out += p.ToString();
    return out;
}

struct Board : ::testing::Test {
    TestWorld t;
    GridRep* grid = nullptr;

    // Returns nothing because ASSERT_NE needs a void function. A failed check leaves only this
    // method, not the test that called it.
    void load(const std::vector<int>& lengths, const std::string& gridField = "") {
        // Seeded before loading, so that the draws in a test start from a known state.
        OskUtils::Common::setRandomSeed(testSeed());
        t.loadSceneText(boardScene(lengths, gridField));
        grid = t.find("Board")->getComponent<GridRep>();
        ASSERT_NE(grid, nullptr);
    }
    // Dereferences the lookup at once, so ask only for cells that the board was loaded with.
    GameObject& cell(int r, int c) { return *t.find("Board/row" + std::to_string(r) + "/c" + std::to_string(r) + std::to_string(c)); }
    GameObject& stranger() { return *t.find("Stranger"); }
};
}  // namespace

TEST_F(Board, ReadsItsCellsFromTheRowsUnderIt) {
    load({4, 4, 4});
    EXPECT_EQ(grid->rows(), 3);
    EXPECT_EQ(grid->cols(), 4);
    EXPECT_EQ(grid->Length(), 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(grid->getChild({r, c}), &cell(r, c));
            EXPECT_EQ(grid->getPositionOfDirectChild(cell(r, c)), GridPoint(r, c));
            EXPECT_EQ((*grid)[r][c].get(), &cell(r, c));
        }
}

TEST_F(Board, GoesThroughItsCellsRowByRow) {
    // The first row sets the width to 2, so c12 is passed over without a place in the grid, and
    // row2 is filled up with an absent cell.
    load({2, 3, 1});
    std::vector<std::string> names;
    for (GameObject* c : *grid) names.push_back(c ? c->name() : "absent");
    EXPECT_EQ(names, (std::vector<std::string>{"c00", "c01", "c10", "c11", "c20", "absent"}))
        << "rows as long as the first one; the short row's missing cell is absent";
    EXPECT_EQ(t.console.count(LogType::Error, "row 'row2' has no cell 1"), 1);
}

TEST_F(Board, FindsNeighboursInAFixedOrder) {
    load({3, 3, 3});
    struct Case {
        GridPoint at;
        bool diagonal;
        std::string expected;
    };
    // The order is above, below, left, right. With diagonals, the cell above or below is followed
    // by its own left and right neighbours, so (1,1) gives (0,1)(0,0)(0,2) first. Cells off the
    // board are left out and not listed as absent.
    const Case cases[] = {
        {{0, 0}, false, "(1,0)(0,1)"},
        {{0, 0}, true, "(1,0)(1,1)(0,1)"},
        {{1, 1}, false, "(0,1)(2,1)(1,0)(1,2)"},
        {{1, 1}, true, "(0,1)(0,0)(0,2)(2,1)(2,0)(2,2)(1,0)(1,2)"},
        {{2, 2}, false, "(1,2)(2,1)"},
        {{2, 2}, true, "(1,2)(1,1)(2,1)"},
        {{0, 1}, true, "(1,1)(1,0)(1,2)(0,0)(0,2)"},
        {{2, 0}, true, "(1,0)(1,1)(2,1)"},
    };
    for (const Case& c : cases) EXPECT_EQ(points(grid->getNeighbors(c.at, c.diagonal)), c.expected) << c.at.ToString() << c.diagonal;
}

TEST_F(Board, CountsOnlyStraightNeighbours) {
    load({3, 3, 3});
    struct Case {
        GridPoint a, b;
        bool near;
    };
    // The true cases differ by one in exactly one coordinate. A diagonal differs in both, a cell
    // and itself in none, and (0,0) to (0,2) by two.
    const Case cases[] = {{{1, 1}, {2, 2}, false}, {{1, 1}, {1, 2}, true}, {{1, 1}, {0, 1}, true}, {{1, 1}, {1, 1}, false},
                          {{0, 0}, {0, 2}, false}, {{2, 1}, {2, 0}, true}, {{0, 2}, {1, 2}, true}};
    for (const Case& c : cases) EXPECT_EQ(grid->isNeighbor(c.a, c.b), c.near) << c.a.ToString() << c.b.ToString();
}

TEST_F(Board, HasNoCellOutsideItsRowsAndColumns) {
    load({3, 3, 3});
    for (GridPoint p : {GridPoint(3, 0), GridPoint(0, 3), GridPoint(-1, 0), GridPoint(0, -1), GridPoint(5, 5)}) {
        EXPECT_EQ(grid->getChild(p), nullptr) << p.ToString();
        EXPECT_FALSE(grid->Exists(p)) << p.ToString();
    }
    EXPECT_TRUE(grid->Exists(GridPoint(2, 2)));
    EXPECT_TRUE(grid->Exists(GridPoint(0, 0)));
    const std::vector<GridPoint> asked{{1, 0}, {3, 0}, {0, 2}};
    // The answer keeps the order and length of the question, with null standing in the place of a
    // point off the board.
    EXPECT_EQ(grid->getChildren(asked), (std::vector<GameObject*>{&cell(1, 0), nullptr, &cell(0, 2)}));
}

TEST_F(Board, LooksOneStepAwayAndStopsAtTheEdges) {
    load({3, 3, 3});
    // Up means a smaller row index: above (1,1) is (0,1).
    EXPECT_EQ(grid->getAbove(GridPoint(1, 1)), &cell(0, 1));
    EXPECT_EQ(grid->getBelow(GridPoint(1, 1)), &cell(2, 1));
    EXPECT_EQ(grid->getToLeft(GridPoint(1, 1)), &cell(1, 0));
    EXPECT_EQ(grid->getToRight(GridPoint(1, 1)), &cell(1, 2));
    EXPECT_EQ(grid->getAbove(GridPoint(0, 1)), nullptr);
    EXPECT_EQ(grid->getBelow(GridPoint(2, 1)), nullptr);
    EXPECT_EQ(grid->getToLeft(GridPoint(1, 0)), nullptr);
    EXPECT_EQ(grid->getToRight(GridPoint(1, 2)), nullptr);

    // The same questions asked by cell, which the grid first has to find.
    EXPECT_EQ(grid->getAbove(cell(2, 0)), &cell(1, 0));
    EXPECT_EQ(grid->getBelow(cell(0, 2)), &cell(1, 2));
    EXPECT_EQ(grid->getToLeft(cell(2, 2)), &cell(2, 1));
    EXPECT_EQ(grid->getToRight(cell(0, 0)), &cell(0, 1));
    EXPECT_EQ(grid->getAbove(cell(0, 0)), nullptr);
    EXPECT_EQ(grid->getBelow(cell(2, 0)), nullptr);
    EXPECT_EQ(grid->getToLeft(cell(0, 0)), nullptr);
    EXPECT_EQ(grid->getToRight(cell(0, 2)), nullptr);

    EXPECT_TRUE(grid->hasAbove(cell(1, 0)));
    EXPECT_FALSE(grid->hasAbove(cell(0, 0)));
    EXPECT_TRUE(grid->hasBelow(cell(1, 0)));
    EXPECT_FALSE(grid->hasBelow(GridPoint(2, 0)));
    EXPECT_FALSE(grid->hasToLeft(cell(1, 0)));
    EXPECT_FALSE(grid->hasToRight(GridPoint(0, 2)));
}

TEST_F(Board, StepsPositionsWithoutBoundsChecks) {
    load({2, 2});
    // The result lies off the board and is still returned as a position. Callers have to check it
    // with Exists, or use getAbove, which answers null there.
    EXPECT_EQ(grid->getPositionAbove(GridPoint(0, 0)), GridPoint(-1, 0));
    EXPECT_EQ(grid->getPositionBelow(GridPoint(1, 1)), GridPoint(2, 1));
    EXPECT_EQ(grid->getPositionToLeft(GridPoint(0, 0)), GridPoint(0, -1));
    EXPECT_EQ(grid->getPositionToRight(GridPoint(1, 1)), GridPoint(1, 2));
    EXPECT_EQ(grid->getPositionBelow(cell(0, 1)), GridPoint(1, 1));
    EXPECT_EQ(grid->getPositionToRight(cell(1, 0)), GridPoint(1, 1));
}

TEST_F(Board, AnObjectThatIsNoCellHasNoPlaceAndNoNeighbours) {
    load({3, 3, 3});
    // (-1,-1) stands for "not found"; it cannot be mistaken for a cell, since no row or column has
    // a negative index.
    EXPECT_EQ(grid->getPositionOfDirectChild(stranger()), GridPoint(-1, -1));
    EXPECT_FALSE(grid->Exists(stranger()));
    EXPECT_TRUE(grid->Exists(cell(2, 1)));
    EXPECT_FALSE(grid->Exists(*t.find("Board/row1"))) << "a row is not a cell";
    // Wrapped in functions so that one loop can expect a throw from each of them; called directly,
    // the first would end the test.
    std::vector<std::function<void()>> asks{
        [&] { grid->hasAbove(stranger()); },  [&] { grid->hasBelow(stranger()); }, [&] { grid->hasToLeft(stranger()); },
        [&] { grid->hasToRight(stranger()); }, [&] { grid->getAbove(stranger()); }, [&] { grid->getBelow(stranger()); },
        [&] { grid->getToLeft(stranger()); }, [&] { grid->getToRight(stranger()); }};
    for (size_t i = 0; i < asks.size(); ++i) {
        try {
            asks[i]();
            ADD_FAILURE() << "ask " << i << " answered";
        } catch (const OskUtils::Common::ArgumentException& e) {
            // Caught by hand and not with EXPECT_THROW, because the text of the message is checked
            // too.
            EXPECT_STREQ(e.what(), "Not a child!") << i;
        }
    }
}

TEST_F(Board, ACellThatIsDestroyedReadsAbsent) {
    load({2, 2});
    GameObject& gone = cell(1, 1);
    t.world.destroy(gone);
    // The step lets the destruction finish; `gone` must not be used after it.
    t.step();
    EXPECT_EQ(grid->getChild({1, 1}), nullptr);
    EXPECT_EQ(grid->getToRight(GridPoint(1, 0)), nullptr);
    // The grid keeps its shape, so the neighbour of the lost cell is still found in its old place.
    EXPECT_EQ(grid->getChild({1, 0}), &cell(1, 0));
}

TEST_F(Board, AGridGivenInTheSceneIsUsedAsItIs) {
    // Columns swapped against the layout, and a single row.
    load({2, 2}, R"([{"elements": ["Board/row1/c11", "Board/row1/c10"]}])");
    EXPECT_EQ(grid->rows(), 1);
    EXPECT_EQ(grid->cols(), 2);
    EXPECT_EQ(grid->getChild({0, 0}), &cell(1, 1));
    EXPECT_EQ(grid->getPositionOfDirectChild(cell(1, 0)), GridPoint(0, 1));
    // c00 still lies under the board, but the given grid does not list it, so it counts as no
    // cell.
    EXPECT_EQ(grid->getPositionOfDirectChild(cell(0, 0)), GridPoint(-1, -1));
}

TEST_F(Board, RandomPointsStayOnTheBoardAndRepeatNeitherRowNorColumn) {
    load({4, 4, 4});
    std::set<int> rowsSeen, colsSeen;
    // The first draw has nothing before it to differ from, so it only sets the value to compare
    // with.
    GridPoint last = grid->getRandomPoint();
    for (int i = 0; i < 300; ++i) {
        GridPoint p = grid->getRandomPoint();
        ASSERT_TRUE(grid->Exists(p)) << p.ToString();
        // Both coordinates must change from one draw to the next: after (1,2) neither row 1 nor
        // column 2 may follow.
        ASSERT_NE(p.x, last.x) << "draw " << i;
        ASSERT_NE(p.y, last.y) << "draw " << i;
        rowsSeen.insert(p.x);
        colsSeen.insert(p.y);
        last = p;
    }
    // With 300 draws it is practically certain that every row and column has turned up, so a
    // missing one means that the draw cannot reach it.
    EXPECT_EQ(rowsSeen, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(colsSeen, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(Board, ASingleRowOrColumnGivesItsOnlyIndexEveryTime) {
    load({3});
    GridPoint last = grid->getRandomPoint();
    for (int i = 0; i < 50; ++i) {
        GridPoint p = grid->getRandomPoint();
        // With one row there is no other to change to, so the rule against repeats has to give way
        // for the row while it still holds for the columns.
        EXPECT_EQ(p.x, 0);
        EXPECT_NE(p.y, last.y);
        last = p;
    }
    EXPECT_EQ(t.console.count(LogType::Warning), 0);
}

TEST(GridRep, ASingleCellOrNoCellAtAllEndsTheDrawAtOnce) {
    TestWorld t;
    t.loadSceneText(boardScene({1}));
    auto& one = *t.find("Board")->getComponent<GridRep>();
    // Neither coordinate can change here, so the draw must accept a repeat instead of looking for
    // another point without end.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(one.getRandomPoint(), GridPoint(0, 0));
    t.loadSceneText(R"({"objects": [{"name": "Empty", "components": [{"type": "GridRep"}]}]})");
    auto& empty = *t.find("Empty")->getComponent<GridRep>();
    EXPECT_EQ(empty.rows(), 0);
    EXPECT_EQ(empty.cols(), 0);
    // With no cell there is no point to return, so the draw throws and does not hand out (0,0) or
    // (-1,-1).
    EXPECT_THROW(empty.getRandomPoint(), OskUtils::Common::InvalidOperationException);
    EXPECT_EQ(empty.begin(), empty.end());
}

namespace {
// Empty on purpose of the test: its presence on a child is all that the grid looks for.
struct Tile : engine::Component {};
using TileRow = OskUtils::Common::MultiDimensionalArray<engine::Ref<Tile>>;
}  // namespace

TEST(GridRepGenereic, TakesTheCellComponentOfEachChild) {
    TestWorld t;
    GameObject& board = t.world.createObject("Tiles");
    for (int r = 0; r < 2; ++r) {
        GameObject& row = t.world.createObject("row" + std::to_string(r), &board.transform());
        for (int c = 0; c < 2; ++c) {
            GameObject& cell = t.world.createObject("t" + std::to_string(r) + std::to_string(c), &row.transform());
            // Leaves t10 without a Tile, so one place in the grid has an object but no cell
            // component.
            if (r != 1 || c != 0) cell.addComponent<Tile>();
        }
    }
    // Added only after the rows and tiles are in place, as the grid is asked straight away without
    // a step.
    auto& grid = board.addComponent<GridRepGenereic<Tile, TileRow>>();
    Tile* corner = t.find("Tiles/row1/t11")->getComponent<Tile>();
    EXPECT_EQ(grid.getChild({1, 1}), corner);
    // Reads as null just like a place off the board; the error counted below is what tells the two
    // apart.
    EXPECT_EQ(grid.getChild({1, 0}), nullptr);
    EXPECT_EQ(grid.getPositionOfDirectChild(*corner), GridPoint(1, 1));
    EXPECT_EQ(grid.getAbove(*corner), t.find("Tiles/row0/t01")->getComponent<Tile>());
    EXPECT_EQ(t.console.count(LogType::Error, "cell 'Tiles/row1/t10' lacks the cell component"), 1);
}
