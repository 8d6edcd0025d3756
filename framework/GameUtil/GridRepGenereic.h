#pragma once
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Platform/Console.h"
#include "engine/Scene/Fields.h"
#include "framework/Common/Exceptions.h"
#include "framework/GameUtil/GridPoint.h"
#include "framework/GameUtil/Randomizer.h"
#include "framework/GameUtil/RandomizerRules/SemiRandom.h"

namespace OskUtils::GameUtil {

// A board of cells: rows of T1 (a scene object or a component on one), each row a T2,
// an array of live handles to T1. Rows are counted from the top, columns from the left;
// an absent cell is nullptr. Unless `grid` is given in the scene, it is read from the
// layout when the component is created: one child object per row, one grandchild per
// column.
template <class T1, class T2>
class GridRepGenereic : public engine::Component {
public:
    std::vector<T2> grid;
    // Draw the rows and columns of getRandomPoint.
    std::optional<Randomizer> rowRandom;
    std::optional<Randomizer> cellRandom;

    static void reflect(engine::Fields<GridRepGenereic>& f) { f.field("grid", &GridRepGenereic::grid); }

    void awake() override {
        if (grid.empty()) readLayout();
        rowRandom.emplace(Randomizer::CreateRandomizer<RandomizerRules::SemiRandom>(1, rows(), false));
        cellRandom.emplace(Randomizer::CreateRandomizer<RandomizerRules::SemiRandom>(1, cols(), false));
    }

    int rows() const { return int(grid.size()); }
    int cols() const { return grid.empty() ? 0 : grid[0].Length(); }
    int Length() const { return rows(); }
    T2& operator[](int index) { return grid.at(size_t(index)); }
    const T2& operator[](int index) const { return grid.at(size_t(index)); }

    // Neither the row nor the column repeats the previous draw's; a single row (or column)
    // is always 0. A grid without cells throws InvalidOperationException.
    GridPoint getRandomPoint() {
        if (rows() < 1 || cols() < 1) throw Common::InvalidOperationException("The grid has no cells to choose from!");
        return {drawIndex(*rowRandom, rows()), drawIndex(*cellRandom, cols())};
    }

    // Side by side or one above the other; diagonals are not neighbours.
    bool isNeighbor(GridPoint a, GridPoint b) const {
        const std::vector<GridPoint> near = getNeighbors(a, false);
        return std::ranges::find(near, b) != near.end();
    }

    // Above, below, left, right; with diagonals the row above (middle, left, right), the
    // row below likewise, then left and right.
    std::vector<GridPoint> getNeighbors(GridPoint p, bool includeDiagonal) const {
        std::vector<GridPoint> out;
        const bool up = p.x > 0, down = hasBelow(p), left = p.y > 0, right = hasToRight(p);
        if (!includeDiagonal) {
            if (up) out.push_back({p.x - 1, p.y});
            if (down) out.push_back({p.x + 1, p.y});
        } else {
            for (auto [has, dx] : {std::pair{up, -1}, std::pair{down, 1}}) {
                if (!has) continue;
                out.push_back({p.x + dx, p.y});
                if (left) out.push_back({p.x + dx, p.y - 1});
                if (right) out.push_back({p.x + dx, p.y + 1});
            }
        }
        if (left) out.push_back({p.x, p.y - 1});
        if (right) out.push_back({p.x, p.y + 1});
        return out;
    }

    bool Exists(GridPoint poz) const { return poz.x >= 0 && poz.x <= rows() - 1 && poz.y >= 0 && poz.y <= cols() - 1; }
    bool Exists(const T1& cell) const { return getPositionOfDirectChild(cell) != kNone; }

    bool hasAbove(GridPoint poz) const { return poz.x > 0; }
    bool hasBelow(GridPoint poz) const { return poz.x < rows() - 1; }
    bool hasToLeft(GridPoint poz) const { return poz.y > 0; }
    bool hasToRight(GridPoint poz) const { return poz.y < cols() - 1; }
    // A cell that is not on the board throws ArgumentException "Not a child!".
    bool hasAbove(const T1& cell) const { return hasAbove(positionOfCell(cell)); }
    bool hasBelow(const T1& cell) const { return hasBelow(positionOfCell(cell)); }
    bool hasToLeft(const T1& cell) const { return hasToLeft(positionOfCell(cell)); }
    bool hasToRight(const T1& cell) const { return hasToRight(positionOfCell(cell)); }

    // One step away, with no bounds check.
    GridPoint getPositionAbove(GridPoint poz) const { return {poz.x - 1, poz.y}; }
    GridPoint getPositionBelow(GridPoint poz) const { return {poz.x + 1, poz.y}; }
    GridPoint getPositionToLeft(GridPoint poz) const { return {poz.x, poz.y - 1}; }
    GridPoint getPositionToRight(GridPoint poz) const { return {poz.x, poz.y + 1}; }
    GridPoint getPositionAbove(const T1& cell) const { return getPositionAbove(getPositionOfDirectChild(cell)); }
    GridPoint getPositionBelow(const T1& cell) const { return getPositionBelow(getPositionOfDirectChild(cell)); }
    GridPoint getPositionToLeft(const T1& cell) const { return getPositionToLeft(getPositionOfDirectChild(cell)); }
    GridPoint getPositionToRight(const T1& cell) const { return getPositionToRight(getPositionOfDirectChild(cell)); }

    // The cell at row x, column y; nullptr outside the board or where the cell is gone.
    T1* getChild(GridPoint poz) const {
        if (poz.x < 0 || poz.x >= rows()) return nullptr;
        const T2& row = grid[size_t(poz.x)];
        if (poz.y < 0 || poz.y >= row.Length()) return nullptr;
        return row[poz.y].get();
    }
    std::vector<T1*> getChildren(std::span<const GridPoint> positions) const {
        std::vector<T1*> out;
        out.reserve(positions.size());
        for (GridPoint p : positions) out.push_back(getChild(p));
        return out;
    }

    T1* getAbove(GridPoint poz) const { return getChild(getPositionAbove(poz)); }
    T1* getBelow(GridPoint poz) const { return hasBelow(poz) ? getChild(getPositionBelow(poz)) : nullptr; }
    T1* getToLeft(GridPoint poz) const { return poz.y <= 0 ? nullptr : getChild(getPositionToLeft(poz)); }
    T1* getToRight(GridPoint poz) const { return hasToRight(poz) ? getChild(getPositionToRight(poz)) : nullptr; }
    T1* getAbove(const T1& cell) const { return hasAbove(cell) ? getChild(getPositionAbove(cell)) : nullptr; }
    T1* getBelow(const T1& cell) const { return hasBelow(cell) ? getChild(getPositionBelow(cell)) : nullptr; }
    T1* getToLeft(const T1& cell) const { return hasToLeft(cell) ? getChild(getPositionToLeft(cell)) : nullptr; }
    T1* getToRight(const T1& cell) const { return hasToRight(cell) ? getChild(getPositionToRight(cell)) : nullptr; }

    // The first place, row by row from the top and left to right, that holds this very
    // cell; (-1, -1) when none does.
    GridPoint getPositionOfDirectChild(const T1& child) const {
        for (int r = 0; r < rows(); ++r) {
            const T2& row = grid[size_t(r)];
            for (int c = 0; c < row.Length(); ++c)
                if (row[c].get() == &child) return {r, c};
        }
        return kNone;
    }

    // Every cell, the top row from left to right, then the next row, each row with its own
    // length.
    class iterator {
    public:
        using value_type = T1*;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        iterator(const std::vector<T2>* rows, size_t r) : rows_(rows), r_(r) { skipEnded(); }
        T1* operator*() const { return (*rows_)[r_][int(c_)].get(); }
        iterator& operator++() {
            ++c_;
            skipEnded();
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const iterator& o) const { return r_ == o.r_ && c_ == o.c_; }

    private:
        void skipEnded() {
            while (r_ < rows_->size() && c_ >= size_t((*rows_)[r_].Length())) {
                ++r_;
                c_ = 0;
            }
        }
        const std::vector<T2>* rows_ = nullptr;
        size_t r_ = 0, c_ = 0;
    };
    iterator begin() const { return iterator(&grid, 0); }
    iterator end() const { return iterator(&grid, grid.size()); }

private:
    static constexpr GridPoint kNone{-1, -1};

    GridPoint positionOfCell(const T1& cell) const {
        GridPoint p = getPositionOfDirectChild(cell);
        if (p == kNone) throw Common::ArgumentException("Not a child!", "cell");
        return p;
    }

    static int drawIndex(Randomizer& random, int count) { return count == 1 ? 0 : random.getRandom() - 1; }

    void readLayout() {
        engine::Transform& board = transform();
        if (board.childCount() == 0) return;
        const int columns = int(board.getChild(0)->childCount());
        for (size_t r = 0; r < board.childCount(); ++r) {
            engine::Transform& row = *board.getChild(r);
            T2 cells;
            cells.elements.resize(size_t(columns));
            for (int c = 0; c < columns; ++c) cells[c] = cellOf(row, size_t(c));
            grid.push_back(std::move(cells));
        }
    }

    // A missing cell stays absent, with an error line naming the place.
    T1* cellOf(engine::Transform& row, size_t c) const {
        if (c >= row.childCount()) {
            engine::Console::logError("Grid '" + gameObject().path() + "': row '" + row.gameObject().name() + "' has no cell " +
                                          std::to_string(c) + " (the first row has " +
                                          std::to_string(transform().getChild(0)->childCount()) + ")",
                                      &gameObject());
            return nullptr;
        }
        engine::GameObject& child = row.getChild(c)->gameObject();
        if constexpr (std::is_same_v<T1, engine::GameObject>) {
            return &child;
        } else {
            T1* cell = child.getComponent<T1>();
            if (!cell) engine::Console::logError("Grid '" + gameObject().path() + "': cell '" + child.path() + "' lacks the cell component", &gameObject());
            return cell;
        }
    }
};

}  // namespace OskUtils::GameUtil
