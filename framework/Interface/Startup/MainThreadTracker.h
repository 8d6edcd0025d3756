#pragma once
#include <thread>

#include "engine/Core/Component.h"
#include "engine/Scene/Fields.h"

namespace OskUtils::Interface {

// Remembers the thread the first tracker woke on: the main thread.
class MainThreadTracker : public engine::Component {
public:
    static bool IsMainThread();
    static void reflect(engine::Fields<MainThreadTracker>&) {}
    void awake() override;
    // Forgets the main thread (a fresh start; tests).
    static void forget();
};

}  // namespace OskUtils::Interface
