#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Math.h"

namespace engine {

class Texture;

enum class BlendMode { Alpha, Additive };

// Where a software renderer puts a quad whose sides run along the axes: whole pixels,
// cut toward zero as SDL's software renderer takes them. Not `aligned` for a turned quad.
struct PixelPlacement {
    bool aligned = false;
    int x = 0, y = 0, w = 0, h = 0;
    bool flipX = false, flipY = false;
};
inline PixelPlacement placeOnPixels(const Vector2 (&p)[4]) {
    auto near = [](float a, float b) { return a - b < 0.01f && b - a < 0.01f; };
    PixelPlacement out;
    out.aligned = near(p[0].y, p[1].y) && near(p[3].y, p[2].y) && near(p[0].x, p[3].x) && near(p[1].x, p[2].x);
    if (!out.aligned) return out;
    float w = p[1].x - p[0].x, h = p[3].y - p[0].y;
    out.x = int(w < 0 ? p[1].x : p[0].x);
    out.y = int(h < 0 ? p[3].y : p[0].y);
    out.w = int(w < 0 ? -w : w);
    out.h = int(h < 0 ? -h : h);
    out.flipX = w < 0;
    out.flipY = h < 0;
    return out;
}

struct Vertex {
    Vector2 position;  // output pixels, origin at the top left
    Color color;
    Vector2 uv;        // 0..1 over the texture
};

// What the renderer needs from a drawing backend. Coordinates are output pixels with
// the origin at the top left, as the backends have them.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;
    // "software", "opengl", ... (what the backend chose).
    virtual std::string name() const = 0;

    virtual void clear(Color color) = 0;
    // Later draws stay inside `pixels`; null lifts the limit.
    virtual void setClip(const Rect* pixels) = 0;
    virtual void fillRect(const Rect& pixels, Color color) = 0;
    // The `src` rectangle of the texture (texture pixels) onto the four output corners
    // that its top-left, top-right, bottom-right and bottom-left corners go to.
    virtual void drawQuad(const Texture& texture, const Rect& src, const Vector2 (&corners)[4], Color tint, BlendMode blend) = 0;
    // Triangles, textured or (texture null) in vertex colours.
    virtual void drawTriangles(const Texture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                               BlendMode blend) = 0;
    // A copy of what has been drawn since the last present.
    virtual std::shared_ptr<Texture> readPixels() = 0;
    virtual void present() = 0;
    // The picture stays on the target from one present to the next, so a frame may draw
    // again only where it changed and present just those regions.
    virtual bool keepsPicture() const { return false; }
    // Axis-aligned quads land on whole pixels (`placeOnPixels`) with 8-bit tints, so two
    // quads placed on the same pixels draw the same.
    virtual bool drawsWholePixels() const { return false; }
    virtual void presentRegions(const std::vector<Rect>& /*pixels*/) { present(); }
    // A device that keeps its picture may keep a second, screen-sized one of the layers
    // that stand still: between `beginBackdrop` (false: not supported) and `endBackdrop`
    // drawing goes there; `drawBackdrop` copies its pixels inside `pixels` onto the
    // screen as they are.
    virtual bool beginBackdrop() { return false; }
    virtual void endBackdrop() {}
    virtual void drawBackdrop(const Rect& /*pixels*/) {}
    virtual void dropBackdrop() {}
    // Copies kept only for the next few frames go (the screen stands still).
    virtual void dropPassingCopies() {}
};

}  // namespace engine
