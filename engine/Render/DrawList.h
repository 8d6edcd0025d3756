#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Render/RenderDevice.h"

namespace engine {

// One frame's drawing, recorded before it reaches the device, so that a frame equal to
// the last one can be skipped (its fingerprint is the same).
class DrawList {
public:
    struct Item {
        enum class Kind { Clear, Clip, NoClip, Fill, Quad, Triangles };
        Kind kind = Kind::Clear;
        std::shared_ptr<Texture> texture;
        Rect rect;  // clip, fill, or the quad's source rectangle
        Vector2 corners[4];
        Color color;
        BlendMode blend = BlendMode::Alpha;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        // What it draws (with the clip in force) and where it can touch pixels: output
        // pixels, inside the clip; empty for clip changes.
        uint64_t hash = 0;
        Rect bounds;
    };

    void clear(Color c);
    void setClip(const Rect& pixels);
    void clearClip();
    void fill(const Rect& pixels, Color c);
    void quad(std::shared_ptr<Texture> t, const Rect& src, const Vector2 (&corners)[4], Color tint, BlendMode blend);
    void triangles(std::shared_ptr<Texture> t, std::vector<Vertex> vertices, std::vector<int> indices, BlendMode blend);

    // Quads are told apart by the pixels they land on, not their exact corners (for
    // devices that draw whole pixels, see `RenderDevice::drawsWholePixels`).
    void setWholePixels(bool on) { wholePixels_ = on; }

    const std::vector<Item>& items() const { return items_; }
    size_t size() const { return items_.size(); }
    void reset() {
        items_.clear();
        clipped_ = false;
    }

    // Changes whenever anything drawn would change: textures (and their contents), places,
    // colours and order.
    uint64_t fingerprint() const;
    // Everything, or (with `limit`) only what falls inside those output pixels. Only the
    // items in [from, until) draw; the clips set before `from` still hold.
    void execute(RenderDevice& device, const Rect* limit = nullptr, size_t from = 0, size_t until = SIZE_MAX) const;
    // One hash of the first `count` items.
    uint64_t prefixHash(size_t count) const;

private:
    void add(Item item, Rect bounds);

    std::vector<Item> items_;
    bool clipped_ = false;
    bool wholePixels_ = false;
    Rect clip_;
};

}  // namespace engine
