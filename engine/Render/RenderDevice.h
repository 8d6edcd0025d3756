#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Math.h"

namespace engine {

class Texture;

enum class BlendMode { Alpha, Additive };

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
    virtual void presentRegions(const std::vector<Rect>& /*pixels*/) { present(); }
};

}  // namespace engine
