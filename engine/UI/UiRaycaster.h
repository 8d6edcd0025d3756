#pragma once
#include <vector>

#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;

// One UI element under a screen point.
struct UiHit {
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;  // the layer it was found in
    GameObject* object() const;
};

// Finds the UI under a screen point, in the reverse of drawing order: overlay canvases
// (the highest sorting first), then camera canvases from the last-drawn camera down,
// and inside a canvas the element drawn last first. Hidden canvases, inactive objects,
// graphics that are not raycast targets and branches whose groups don't block raycasts
// are passed over. A camera canvas is only hit inside its camera's viewport.
namespace UiRaycaster {
std::vector<UiHit> raycastAll(Vector2 screen);
// The canvases that draw a layer of their own, in drawing order (back to front).
std::vector<Canvas*> canvasesInDrawingOrder();
}  // namespace UiRaycaster

}  // namespace engine
