#include "engine/Render/DrawList.h"

#include <cstring>

#include "engine/Render/Texture.h"

namespace engine {

namespace {
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    template <class T>
    void add(const T& v) {
        bytes(&v, sizeof v);
    }
};
}  // namespace

void DrawList::clear(Color c) {
    Item i;
    i.color = c;
    items_.push_back(std::move(i));
}

void DrawList::setClip(const Rect& r) {
    Item i;
    i.kind = Item::Kind::Clip;
    i.rect = r;
    items_.push_back(std::move(i));
}

void DrawList::clearClip() {
    Item i;
    i.kind = Item::Kind::NoClip;
    items_.push_back(std::move(i));
}

void DrawList::fill(const Rect& r, Color c) {
    if (c.a <= 0) return;
    Item i;
    i.kind = Item::Kind::Fill;
    i.rect = r;
    i.color = c;
    items_.push_back(std::move(i));
}

void DrawList::quad(std::shared_ptr<Texture> t, const Rect& src, const Vector2 (&corners)[4], Color tint, BlendMode blend) {
    if (!t || tint.a <= 0) return;
    Item i;
    i.kind = Item::Kind::Quad;
    i.texture = std::move(t);
    i.rect = src;
    for (int k = 0; k < 4; ++k) i.corners[k] = corners[k];
    i.color = tint;
    i.blend = blend;
    items_.push_back(std::move(i));
}

void DrawList::triangles(std::shared_ptr<Texture> t, std::vector<Vertex> vertices, std::vector<int> indices, BlendMode blend) {
    if (vertices.empty()) return;
    Item i;
    i.kind = Item::Kind::Triangles;
    i.texture = std::move(t);
    i.blend = blend;
    i.vertices = std::move(vertices);
    i.indices = std::move(indices);
    items_.push_back(std::move(i));
}

uint64_t DrawList::fingerprint() const {
    Hasher h;
    h.add(items_.size());
    for (const Item& i : items_) {
        h.add(i.kind);
        if (i.texture) {
            h.add(i.texture->id());
            h.add(i.texture->version());
        }
        h.add(i.rect);
        h.bytes(i.corners, sizeof i.corners);
        h.add(i.color);
        h.add(i.blend);
        if (!i.vertices.empty()) h.bytes(i.vertices.data(), i.vertices.size() * sizeof(Vertex));
        if (!i.indices.empty()) h.bytes(i.indices.data(), i.indices.size() * sizeof(int));
    }
    return h.h;
}

void DrawList::execute(RenderDevice& d) const {
    for (const Item& i : items_) {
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
}

}  // namespace engine
