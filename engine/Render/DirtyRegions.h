#pragma once
#include <vector>

#include "engine/Core/Math.h"

namespace engine {

class DrawList;

// Where two frames' drawings differ, as a few rectangles of output pixels: drawing the
// new list inside them over the old picture gives the new picture. Items that match in
// place (the same drawing in the same order) are left alone; everything else counts with
// its old and its new place. Many or large changes come back as the whole screen.
namespace DirtyRegions {

std::vector<Rect> between(const DrawList& before, const DrawList& after, int width, int height);

// Overlapping or nearly touching rectangles joined, then the pair that wastes the least
// area joined until at most `most` are left; the whole screen when they cover more than
// half of it.
std::vector<Rect> merge(std::vector<Rect> rects, int width, int height, size_t most = 8);

}  // namespace DirtyRegions

}  // namespace engine
