#pragma once
#include <functional>

namespace engine {

// The pointer's look. The window backend installs how to reset it; without a window
// there is nothing to reset.
class Cursor {
public:
    static void reset();
    static void setResetHandler(std::function<void()> handler);
};

}  // namespace engine
