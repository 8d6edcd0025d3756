#pragma once
#include <optional>
#include <string>

#include "engine/Core/Math.h"
#include "engine/Scene/Fields.h"

namespace OskUtils::GameUtil {

// A board position: x is the row (0 = top), y the column (0 = left). A point that may be
// absent is a std::optional<GridPoint>; its comparisons already treat two absent points
// as equal and an absent one as unequal to any present one.
class GridPoint {
public:
    int x = 0;
    int y = 0;

    static void reflect(engine::Fields<GridPoint>& f) { f.field("x", &GridPoint::x).field("y", &GridPoint::y); }

    constexpr GridPoint() = default;
    constexpr GridPoint(int x_, int y_) : x(x_), y(y_) {}
    static constexpr GridPoint Zero() { return {0, 0}; }

    // "(x,y)"; with raw "x,y".
    std::string ToString(bool raw = false) const;
    // A point from "x,y" (two decimal integers around one comma); other text throws
    // ArgumentException naming it.
    static GridPoint parseRaw(const std::string& raw);

    constexpr GridPoint operator+(GridPoint o) const { return {x + o.x, y + o.y}; }
    constexpr GridPoint operator-(GridPoint o) const { return {x - o.x, y - o.y}; }
    constexpr bool operator==(const GridPoint&) const = default;

    bool Equals(const GridPoint& other) const { return *this == other; }
    bool Equals(const std::optional<GridPoint>& other) const { return other && *this == *other; }

    explicit constexpr operator engine::Vector2() const { return {float(x), float(y)}; }
};

}  // namespace OskUtils::GameUtil
