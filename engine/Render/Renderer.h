#pragma once
#include <memory>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "engine/Scene/Fields.h"

namespace engine {

class DrawContext;
class Material;

// Base of everything that draws: sprites, texts, particles, lines (and later the UI and
// film pictures). The renderer system draws every active one, sorted by the position of
// its sorting layer in the layer table, then by its order in that layer.
class Renderer : public Component {
public:
    static constexpr int drawRole = 1;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    static void reflect(Fields<Renderer>& f);

    // Position of the layer in the table (unknown names count as "Default").
    int sortingLayerIndex() const;

    // The material shared with others (null: the default one).
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void setSharedMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); ownMaterial_ = false; }
    // This renderer's own copy of its material, made on first use, so that a change
    // (a gray amount) stays with this renderer.
    Material& material();

    // Draws the renderer's current state.
    virtual void draw(DrawContext& context) = 0;
    // The world-space box of what it draws.
    virtual Bounds bounds() const;
    // Screen-space renderers (overlay canvases) draw after every camera, in screen pixels.
    virtual bool drawsInScreenSpace() const { return false; }

protected:
    const Material* drawMaterial() const { return material_.get(); }
    // The world-space box around a rectangle in this object's local space.
    Bounds boundsOfLocalRect(const Rect& local) const;

private:
    std::shared_ptr<Material> material_;
    bool ownMaterial_ = false;
};

}  // namespace engine
