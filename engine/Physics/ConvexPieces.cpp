/*
 * Cuts polygons into convex counter-clockwise pieces and wraps point sets in a convex hull.
 * convexPieces cleans the corners, then fixes the winding, then either keeps the outline whole or
 * has it cut into triangles. That order matters: the convexity and ear tests read the sign of
 * cross, which means "left turn" only on a counter-clockwise outline and treats straight corners
 * as failures.
 */
#include "engine/Physics/ConvexPieces.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Twice the signed area of the triangle o, a, b: positive when the path turns left at a, zero when
// it runs straight. (0,0), (1,0), (0,1) gives 1.
float cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Needs a, b, c counter-clockwise. Points on an edge count as inside, so a corner that touches a
// would-be ear also blocks it.
bool inTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Corners without repeats (the closing corner included) and without straight-through corners.
std::vector<Vector2> cleaned(const std::vector<Vector2>& polygon) {
    std::vector<Vector2> out;
    for (Vector2 p : polygon)
        if (out.empty() || Vector2::distance(out.back(), p) > 1e-6f) out.push_back(p);
    while (out.size() > 1 && Vector2::distance(out.front(), out.back()) <= 1e-6f) out.pop_back();
    // Each removal gives the neighbours a new angle, so the search starts over until a full pass
    // finds nothing. Fewer than three corners may be left, which convexPieces checks for.
    bool removed = true;
    while (removed && out.size() >= 3) {
        removed = false;
        for (size_t i = 0; i < out.size(); ++i) {
            Vector2 prev = out[(i + out.size() - 1) % out.size()], next = out[(i + 1) % out.size()];
            if (std::abs(cross(prev, out[i], next)) <= 1e-9f) {
                out.erase(out.begin() + long(i));
                removed = true;
                break;
            }
        }
    }
    return out;
}

bool isConvexCcw(const std::vector<Vector2>& poly) {
    for (size_t i = 0; i < poly.size(); ++i)
        if (cross(poly[i], poly[(i + 1) % poly.size()], poly[(i + 2) % poly.size()]) <= 0) return false;
    return true;
}

// Ear clipping; the polygon is counter-clockwise.
std::vector<std::vector<Vector2>> triangles(std::vector<Vector2> poly) {
    std::vector<std::vector<Vector2>> out;
    size_t guard = poly.size() * poly.size();
    while (poly.size() > 3 && guard-- > 0) {
        size_t n = poly.size();
        bool clipped = false;
        for (size_t i = 0; i < n; ++i) {
            Vector2 a = poly[(i + n - 1) % n], b = poly[i], c = poly[(i + 1) % n];
            if (cross(a, b, c) <= 0) continue;  // a reflex corner is no ear
            bool empty = true;
            for (size_t k = 0; k < n && empty; ++k) {
                // The ear's own corners lie on its triangle and would always block it.
                if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
                if (inTriangle(poly[k], a, b, c)) empty = false;
            }
            if (!empty) continue;
            out.push_back({a, b, c});
            // Cutting off b leaves a and c as neighbours. Five corners give two ears here and a
            // last triangle after the loop, three in all.
            poly.erase(poly.begin() + long(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not a simple polygon; keep what was cut
    }
    // Skipped when the loop stopped early with more than three corners left; a flat last triangle
    // is dropped as well.
    if (poly.size() == 3 && cross(poly[0], poly[1], poly[2]) > 0) out.push_back(poly);
    return out;
}

}  // namespace

// The shoelace sum: twice the area, positive for counter-clockwise corners and negative for
// clockwise ones. A counter-clockwise unit square gives 2.
float signedArea2(const std::vector<Vector2>& polygon) {
    float a = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        Vector2 p = polygon[i], q = polygon[(i + 1) % polygon.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a;
}

std::vector<std::vector<Vector2>> convexPieces(const std::vector<Vector2>& polygon, size_t maxCorners) {
    std::vector<Vector2> poly = cleaned(polygon);
    if (poly.size() < 3) return {};
    if (signedArea2(poly) < 0) std::reverse(poly.begin(), poly.end());
    // maxCorners limits only an outline kept whole. A convex one with more corners is cut into
    // triangles like a concave one.
    if (poly.size() <= maxCorners && isConvexCcw(poly)) return {poly};
    return triangles(poly);
}

std::vector<Vector2> convexHull(std::vector<Vector2> points) {
    // The chains below need the points from left to right, and the sort also puts equal points
    // side by side, where unique can remove them.
    std::sort(points.begin(), points.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3) return points;
    std::vector<Vector2> hull(points.size() * 2);
    size_t k = 0;
    // Builds the lower chain from left to right. Points that make a right turn or lie straight on
    // are popped, so the hull has no corners in the middle of an edge.
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // Comes back from right to left for the upper chain, starting at the second-last point since
    // the last is already in. t keeps the pops from eating into the finished lower chain.
    for (size_t i = points.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0) --k;
        hull[k++] = points[i - 1];
    }
    // The way back ends on the starting point, which is dropped here: a square fills five entries
    // and keeps four. Points all on one line leave just the two ends.
    hull.resize(k - 1);
    return hull;
}

}  // namespace engine
