#pragma once

namespace engine {

// The system pointer cursor of the window.
class Cursor {
public:
    // Back to the system's default arrow, shown.
    static void reset();
    static void setVisible(bool visible);
    static bool visible();
};

}  // namespace engine
