#pragma once

namespace OskUtils::Interface::DebugUtils {

// How the last game ended, for debug scenes to show: -1 nothing recorded yet, 1 a good
// end, any other value a bad one.
class DebugBuildGameEndState {
public:
    static constexpr int NO_RESULT = -1;
    static inline int lastState = NO_RESULT;
};

}  // namespace OskUtils::Interface::DebugUtils
