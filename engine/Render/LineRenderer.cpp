/*
 * Turns a list of points into a band of triangles and draws it without a texture in one colour.
 * `worldPoints` maps the points and drops repeats, `buildGeometry` puts two vertices at each
 * remaining point and spans each segment with two triangles, and `draw` passes these on in world
 * units. The geometry is built anew for each draw, so changing the public fields needs no further
 * call.
 */
#include "engine/Render/LineRenderer.h"

#include <algorithm>

#include "engine/Core/Transform.h"
#include "engine/Render/DrawContext.h"
#include "engine/Scene/ComponentRegistry.h"

namespace engine {

REGISTER_COMPONENT(LineRenderer);

void LineRenderer::reflect(Fields<LineRenderer>& f) {
    f.base<Renderer>()
        .field("points", &LineRenderer::points)
        .field("loop", &LineRenderer::loop)
        .field("useWorldSpace", &LineRenderer::useWorldSpace)
        .field("width", &LineRenderer::width)
        .field("color", &LineRenderer::color);
}

// An index out of range is ignored here and gives the zero vector in `getPosition`; neither adds a
// point.
void LineRenderer::setPosition(int i, Vector3 p) {
    if (i >= 0 && i < int(points.size())) points[size_t(i)] = p;
}

Vector3 LineRenderer::getPosition(int i) const { return i >= 0 && i < int(points.size()) ? points[size_t(i)] : Vector3{}; }

std::vector<Vector2> LineRenderer::worldPoints() const {
    std::vector<Vector2> out;
    Matrix4x4 m = transform().localToWorldMatrix();
    for (const Vector3& p : points) {
        Vector2 w = useWorldSpace ? Vector2(p) : Vector2(m.multiplyPoint(p));
        // A segment without length has no direction, and so no normal, which is why repeated
        // points are dropped.
        if (out.empty() || Vector2::distance(out.back(), w) > 1e-6f) out.push_back(w);
    }
    // A loop whose last point repeats the first would close with such an empty segment: A B C A
    // becomes A B C.
    if (loop && out.size() > 2 && Vector2::distance(out.front(), out.back()) <= 1e-6f) out.pop_back();
    return out;
}

void LineRenderer::buildGeometry(std::vector<Vector2>& verts, std::vector<int>& idx) const {
    verts.clear();
    idx.clear();
    std::vector<Vector2> p = worldPoints();
    size_t n = p.size();
    if (n < 2 || width <= 0) return;
    // Two points stay an open line even with `loop`, since closing it would run back over the same
    // segment.
    bool closed = loop && n > 2;
    float half = width / 2;
    auto normal = [](Vector2 a, Vector2 b) {
        Vector2 d = (b - a).normalized();
        return Vector2{-d.y, d.x};
    };
    // Two vertices per point, pushed out along the mitre of the neighbouring segments.
    for (size_t i = 0; i < n; ++i) {
        bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
        Vector2 prev = p[(i + n - 1) % n], next = p[(i + 1) % n];
        // An open end has one neighbour, so both normals are that segment's and the line ends
        // square.
        Vector2 nPrev = hasPrev ? normal(prev, p[i]) : normal(p[i], next);
        Vector2 nNext = hasNext ? normal(p[i], next) : nPrev;
        Vector2 m = (nPrev + nNext).normalized();
        // Where the line turns straight back, the two normals cancel out and leave no direction to
        // push along.
        if (m.magnitude() < 1e-6f) m = nNext;
        float cosHalf = Vector2::dot(m, nNext);
        // Dividing by the cosine keeps the edges `half` away from the segments: at a right angle
        // it is about 0.707, so the corner lies 1.41 times `half` out.
        float len = half / std::max(cosHalf, 0.25f);  // sharp corners are cut at 4x the width
        verts.push_back(p[i] + m * len);
        verts.push_back(p[i] - m * len);
    }
    size_t segments = closed ? n : n - 1;
    for (size_t s = 0; s < segments; ++s) {
        // Point k owns vertices 2k and 2k + 1. The modulo leads a closed line back to its start:
        // with three points the last segment has a = 4 and b = 0.
        int a = int(2 * s), b = int(2 * ((s + 1) % n));
        idx.insert(idx.end(), {a, a + 1, b, b, a + 1, b + 1});
    }
}

void LineRenderer::draw(DrawContext& ctx) {
    std::vector<Vector2> v;
    std::vector<int> idx;
    buildGeometry(v, idx);
    if (idx.empty() || color.a <= 0) return;
    std::vector<Vertex> verts;
    verts.reserve(v.size());
    for (const Vector2& p : v) verts.push_back({p, color, {0, 0}});
    ctx.drawTriangles(nullptr, std::move(verts), std::move(idx));
}

Bounds LineRenderer::bounds() const {
    std::vector<Vector2> p = worldPoints();
    if (p.empty()) return Renderer::bounds();
    Vector2 lo = p[0], hi = p[0];
    for (auto& q : p) {
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    // Half the width on each side gives even a level line some height: a width of 0.1 adds 0.05
    // above and below.
    float h = width / 2;
    return {(Vector3(lo) + Vector3(hi)) * 0.5f, (Vector3(hi) - Vector3(lo)) * 0.5f + Vector3{h, h, 0}};
}

}  // namespace engine
