#pragma once
#include <vector>

#include "engine/Render/Renderer.h"

namespace engine {

// A line of `width` world units through points, open or closed (`loop`), in world
// space or in the object's space. Corners are mitred (bevelled when very sharp).
class LineRenderer : public Renderer {
public:
    std::vector<Vector3> points;
    bool loop = false;
    bool useWorldSpace = false;
    float width = 0.1f;
    Color color = Color::white();

    static void reflect(Fields<LineRenderer>& f);

    int positionCount() const { return int(points.size()); }
    void setPositions(std::vector<Vector3> p) { points = std::move(p); }
    void setPosition(int index, Vector3 p);
    Vector3 getPosition(int index) const;

    void draw(DrawContext& context) override;
    Bounds bounds() const override;

    // The outline's triangles (world units) for the current points.
    void buildGeometry(std::vector<Vector2>& vertices, std::vector<int>& indices) const;

private:
    std::vector<Vector2> worldPoints() const;
};

}  // namespace engine
