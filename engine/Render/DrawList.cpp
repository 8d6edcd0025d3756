/*
 * Records a frame's drawing as items, each with a hash of what it draws and a box of the pixels it
 * can touch, and plays them to a device later. The recording methods fill in an item and end in
 * `add`, which reads the current clip, so a clip change affects only the items recorded after it.
 * `fingerprint` and `prefixHash` combine the stored hashes without going through the contents
 * again. `execute` replays the items in order, in full or cut to a limit.
 */
#include "engine/Render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Render/Texture.h"

namespace engine {

namespace {
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) {
            // The byte goes in before the multiplication, so the same bytes in another order give
            // another hash.
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    template <class T>
    void add(const T& v) {
        // Hashes the raw bytes of the value, so it suits plain types without padding or pointers:
        // padding could differ between equal values.
        bytes(&v, sizeof v);
    }
};
}  // namespace

namespace {
constexpr float everywhere = 1e9f;

Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that only share an edge come back empty, so callers can test the width alone.
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

// The box of some points, with room for filtering and rounding at the edges.
template <class Points>
Rect around(const Points& points) {
    float x0 = everywhere, y0 = everywhere, x1 = -everywhere, y1 = -everywhere;
    for (const Vector2& p : points) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    if (x1 < x0) return {};
    // Two pixels of margin on each side after rounding outwards: x from 3.4 to 7.2 becomes 1 to
    // 10.
    return {std::floor(x0) - 2, std::floor(y0) - 2, std::ceil(x1) - std::floor(x0) + 4, std::ceil(y1) - std::floor(y0) + 4};
}

uint8_t byte(float f) { return uint8_t(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); }

// An axis-aligned quad on a device that draws whole pixels: what reaches the pixels.
bool addPlacedQuad(Hasher& h, const DrawList::Item& i) {
    PixelPlacement p = placeOnPixels(i.corners);
    // Nothing has been hashed yet at this point, so `hashOf` can go on with the exact corners for
    // a rotated or skewed quad.
    if (!p.aligned) return false;
    for (int v : {p.x, p.y, p.w, p.h, int(p.flipX) | int(p.flipY) << 1}) h.add(v);
    // Source edges are rounded and colours taken as bytes, so a change too small to survive that
    // rounding leaves the hash as it was.
    for (float v : {i.rect.x, i.rect.y, i.rect.width, i.rect.height}) h.add(std::lround(v));
    for (float c : {i.color.r, i.color.g, i.color.b, i.color.a}) h.add(byte(c));
    return true;
}

uint64_t hashOf(const DrawList::Item& i, bool clipped, const Rect& clip, bool wholePixels) {
    Hasher h;
    h.add(i.kind);
    if (i.texture) {
        h.add(i.texture->id());
        // The version makes a texture with new contents count as changed although its id is the
        // same.
        h.add(i.texture->version());
    }
    if (!(wholePixels && i.kind == DrawList::Item::Kind::Quad && addPlacedQuad(h, i))) {
        h.add(i.rect);
        h.bytes(i.corners, sizeof i.corners);
        h.add(i.color);
    }
    h.add(i.blend);
    if (!i.vertices.empty()) h.bytes(i.vertices.data(), i.vertices.size() * sizeof(Vertex));
    if (!i.indices.empty()) h.bytes(i.indices.data(), i.indices.size() * sizeof(int));
    // The same drawing under another clip must count as changed. Clip items have empty bounds, so
    // a moved clip shows up in the dirty regions only through the items drawn under it.
    h.add(clipped);
    if (clipped) h.add(clip);
    return h.h;
}
}  // namespace

void DrawList::add(Item item, Rect bounds) {
    item.hash = hashOf(item, clipped_, clip_, wholePixels_);
    item.bounds = clipped_ ? intersect(bounds, clip_) : bounds;
    items_.push_back(std::move(item));
}

void DrawList::clear(Color c) {
    Item i;
    i.color = c;
    // With no clip in force this box covers any screen, so a changed clear colour marks all of it
    // as changed.
    add(std::move(i), {-everywhere, -everywhere, 2 * everywhere, 2 * everywhere});
}

void DrawList::setClip(const Rect& r) {
    Item i;
    i.kind = Item::Kind::Clip;
    i.rect = r;
    // Recorded before the new clip is stored, so this item's hash holds the clip that was in force
    // until now.
    add(std::move(i), {});
    clipped_ = true;
    clip_ = r;
}

void DrawList::clearClip() {
    Item i;
    i.kind = Item::Kind::NoClip;
    add(std::move(i), {});
    clipped_ = false;
}

void DrawList::fill(const Rect& r, Color c) {
    if (c.a <= 0) return;
    Item i;
    i.kind = Item::Kind::Fill;
    i.rect = r;
    i.color = c;
    Vector2 corners[2] = {{r.x, r.y}, {r.xMax(), r.yMax()}};
    add(std::move(i), around(corners));
}

void DrawList::quad(std::shared_ptr<Texture> t, const Rect& src, const Vector2 (&corners)[4], Color tint, BlendMode blend) {
    // `execute` dereferences a quad's texture without a test, so a quad without one must not get
    // into the list.
    if (!t || tint.a <= 0) return;
    Item i;
    i.kind = Item::Kind::Quad;
    i.texture = std::move(t);
    i.rect = src;
    for (int k = 0; k < 4; ++k) i.corners[k] = corners[k];
    i.color = tint;
    i.blend = blend;
    add(std::move(i), around(corners));
}

void DrawList::triangles(std::shared_ptr<Texture> t, std::vector<Vertex> vertices, std::vector<int> indices, BlendMode blend) {
    if (vertices.empty()) return;
    Item i;
    i.kind = Item::Kind::Triangles;
    i.texture = std::move(t);
    i.blend = blend;
    // The positions are copied out before the vertices move into the item, because `around` needs
    // them afterwards.
    std::vector<Vector2> points;
    points.reserve(vertices.size());
    for (const Vertex& v : vertices) points.push_back(v.position);
    i.vertices = std::move(vertices);
    i.indices = std::move(indices);
    add(std::move(i), around(points));
}

uint64_t DrawList::fingerprint() const {
    Hasher h;
    h.add(items_.size());
    for (const Item& i : items_) h.add(i.hash);
    return h.h;
}

uint64_t DrawList::prefixHash(size_t count) const {
    Hasher h;
    // A count past the end means the whole list, and the result then equals `fingerprint`.
    count = std::min(count, items_.size());
    h.add(count);
    for (size_t k = 0; k < count; ++k) h.add(items_[k].hash);
    return h.h;
}

void DrawList::execute(RenderDevice& d, const Rect* limit, size_t from, size_t until) const {
    until = std::min(until, items_.size());
    if (!limit) {
        for (size_t k = 0; k < until; ++k) {
            const Item& i = items_[k];
            // Clip changes before `from` are still replayed, so the first item drawn meets the
            // clip it was recorded under.
            if (k < from && i.kind != Item::Kind::Clip && i.kind != Item::Kind::NoClip) continue;
            switch (i.kind) {
                case Item::Kind::Clear: d.clear(i.color); break;
                case Item::Kind::Clip: d.setClip(&i.rect); break;
                case Item::Kind::NoClip: d.setClip(nullptr); break;
                case Item::Kind::Fill: d.fillRect(i.rect, i.color); break;
                case Item::Kind::Quad: d.drawQuad(*i.texture, i.rect, i.corners, i.color, i.blend); break;
                case Item::Kind::Triangles: d.drawTriangles(i.texture.get(), i.vertices, i.indices, i.blend); break;
            }
        }
        d.setClip(nullptr);
        return;
    }
    // Only the part inside the limit: clips are cut to it, and whatever lies wholly
    // outside it is not drawn at all.
    d.setClip(limit);
    for (size_t k = 0; k < until; ++k) {
        const Item& i = items_[k];
        if (i.kind == Item::Kind::Clip) {
            Rect c = intersect(i.rect, *limit);
            // When the clip and the limit share nothing, the device keeps its earlier clip. That
            // does no harm: the items under this clip had their bounds cut to it, so the test
            // below skips them.
            if (c.width > 0) d.setClip(&c);
            continue;
        }
        if (i.kind == Item::Kind::NoClip) {
            d.setClip(limit);
            continue;
        }
        // An item partly inside the limit is drawn in full, and the device's clip cuts it.
        if (k < from || intersect(i.bounds, *limit).width <= 0) continue;
        switch (i.kind) {
            // Clearing ignores the clip: the limit is filled instead.
            case Item::Kind::Clear: d.fillRect(*limit, {i.color.r, i.color.g, i.color.b, 1}); break;
            case Item::Kind::Fill: d.fillRect(i.rect, i.color); break;
            case Item::Kind::Quad: d.drawQuad(*i.texture, i.rect, i.corners, i.color, i.blend); break;
            case Item::Kind::Triangles: d.drawTriangles(i.texture.get(), i.vertices, i.indices, i.blend); break;
            default: break;
        }
    }
    d.setClip(nullptr);
}

}  // namespace engine
