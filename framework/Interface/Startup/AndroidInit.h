#pragma once

namespace OskUtils::Interface {

// Runs once before the first scene is loaded.
class AndroidInit {
public:
    // The engine's usage analytics off, and off at the next start too.
    static void DisableAnalytcs();
};

}  // namespace OskUtils::Interface
