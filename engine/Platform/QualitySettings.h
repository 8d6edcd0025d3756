#pragma once
#include <string>
#include <vector>

#include "engine/Core/Event.h"

namespace engine {

// Named quality levels; the drawing layer reads the current one (picture density).
class QualitySettings {
public:
    static const std::vector<std::string>& names();
    static void setNames(std::vector<std::string> names);
    static int getQualityLevel();
    static void setQualityLevel(int index);
    // Pixel density multiplier of the current level: 0.5, 0.75, 1 for three levels.
    static float pictureScale();
    static Event<int>& changed();
    // The built-in names and the top level, without raising changed.
    static void reset();
};

}  // namespace engine
