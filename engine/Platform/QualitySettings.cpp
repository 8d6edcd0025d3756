/*
 * Holds the level names and the current index as process-wide state, and turns the index into a
 * drawing scale. Changing the names or resetting moves the index silently; only setQualityLevel,
 * and only on a real change, raises the event.
 */
#include "engine/Platform/QualitySettings.h"

#include <algorithm>

namespace engine {

namespace {
const std::vector<std::string> builtInNames = {"Low", "Medium", "High"};
std::vector<std::string>& levelNames() {
    static std::vector<std::string> n = builtInNames;
    return n;
}
int current = 2;
}  // namespace

const std::vector<std::string>& QualitySettings::names() { return levelNames(); }

void QualitySettings::setNames(std::vector<std::string> names) {
    levelNames() = std::move(names);
    // Keeps the index inside the new list: level 2 becomes 1 with two names, and 0 with an empty
    // list.
    current = std::clamp(current, 0, std::max(0, int(levelNames().size()) - 1));
}

int QualitySettings::getQualityLevel() { return current; }

void QualitySettings::setQualityLevel(int index) {
    index = std::clamp(index, 0, std::max(0, int(levelNames().size()) - 1));
    if (index == current) return;
    current = index;
    changed().invoke(index);
}

float QualitySettings::pictureScale() {
    int n = int(levelNames().size());
    // With fewer than two levels the division below would be by zero.
    if (n <= 1) return 1.0f;
    return 0.5f + 0.5f * float(current) / float(n - 1);
}

Event<int>& QualitySettings::changed() {
    static Event<int> e;
    return e;
}

void QualitySettings::reset() {
    levelNames() = builtInNames;
    current = 2;
}

}  // namespace engine
