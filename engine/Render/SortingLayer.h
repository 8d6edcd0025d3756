#pragma once
#include <string>
#include <vector>

namespace engine {

// The product's table of drawing layers, back to front, read from the content's
// sortingLayers.json ({"layers": ["Background", "Default", ...]}). "Default" is always
// there: added at the front when the table leaves it out.
class SortingLayer {
public:
    static const std::vector<std::string>& layers();
    // Position in the table (0 = drawn first); -1 for a name the table doesn't have.
    static int indexOf(const std::string& name);
    // Position used for drawing: unknown names draw as "Default" (reported once per name).
    static int drawIndex(const std::string& name);
    // Replaces the table (tests); an empty list reloads from the content.
    static void setLayers(std::vector<std::string> layers);
    static void reload();
};

}  // namespace engine
