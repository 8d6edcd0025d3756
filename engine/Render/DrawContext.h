#pragma once
#include <memory>
#include <vector>

#include "engine/Render/Affine2D.h"
#include "engine/Render/DrawList.h"

namespace engine {

class Material;
class Sprite;
class Texture;

// What a renderer draws into: the frame's list and the current pass (a camera's
// viewport, or the whole screen for screen-space drawing). Screen coordinates here are
// output pixels from the top-left corner.
class DrawContext {
public:
    DrawContext(DrawList& list, const Affine2D& worldToScreen, const Rect& viewport, int outputWidth, int outputHeight)
        : list_(list), worldToScreen_(worldToScreen), viewport_(viewport), width_(outputWidth), height_(outputHeight) {}

    // World units (or, in a screen pass, bottom-left screen pixels) to output pixels.
    const Affine2D& worldToScreen() const { return worldToScreen_; }
    // The pass's rectangle in output pixels.
    const Rect& viewport() const { return viewport_; }
    int outputWidth() const { return width_; }
    int outputHeight() const { return height_; }
    // Output pixels per world unit, vertically.
    float pixelsPerUnit() const { return worldToScreen_.verticalScale(); }

    // The `src` rectangle of a texture (texture pixels, top-left origin) onto the
    // rectangle `local` (y up) that `toScreen` maps into output pixels. The material
    // decides the colouring (gray-scale blends a gray copy by its amount).
    void drawTexture(const std::shared_ptr<Texture>& texture, const Rect& src, const Rect& local, const Affine2D& toScreen,
                     Color tint, const Material* material = nullptr, bool flipX = false, bool flipY = false,
                     BlendMode blend = BlendMode::Alpha);
    // A sprite placed by a local-to-world map.
    void drawSprite(const Sprite& sprite, const Affine2D& localToWorld, Color tint, const Material* material = nullptr,
                    bool flipX = false, bool flipY = false);
    // Triangles with positions in world units (screen pixels in a screen pass).
    void drawTriangles(const std::shared_ptr<Texture>& texture, std::vector<Vertex> worldVertices, std::vector<int> indices,
                       BlendMode blend = BlendMode::Alpha);
    void fillScreenRect(const Rect& outputPixels, Color color) { list_.fill(outputPixels, color); }

    // Limits drawing to a rectangle of output pixels (inside the pass) until popClip.
    void pushClip(const Rect& outputPixels);
    void popClip();

    DrawList& list() { return list_; }

private:
    DrawList& list_;
    Affine2D worldToScreen_;
    Rect viewport_;
    int width_, height_;
    std::vector<Rect> clips_;
};

}  // namespace engine
