#pragma once
#include "engine/Render/SpriteRenderer.h"
#include "framework/Visual/ObjectSequence.h"

// A child of the game is a sequence of variants (one look each), and every variant a
// sequence of its two faces. Figures and the children of the row are built alike.
namespace ChildVariant {

constexpr int idleFace = 0;
constexpr int happyFace = 1;

// The sequence of faces of the variant shown; null when the variant is not one.
OskUtils::Visual::ObjectSequence* faces(const OskUtils::Visual::ObjectSequence& variants);
// Shows `variant` with `face` and gives the face's sprite (null when there is none).
engine::SpriteRenderer* show(OskUtils::Visual::ObjectSequence& variants, int variant, int face);
// The sprite of the face shown.
engine::SpriteRenderer* sprite(const OskUtils::Visual::ObjectSequence& variants);

}  // namespace ChildVariant
