#pragma once
#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Scene/Fields.h"

namespace OskUtils::Interface::Navigation {

// Tells the loading screen when a scene that needs time after loading may be shown.
class SceneInitMonitor : public engine::Component {
public:
    static engine::Ref<SceneInitMonitor> Instance;

    bool IsInitDone = false;
    float FixedDelay = 0;  // ready by itself this long after waking
    float Timeout = 0;     // longest wait for readiness; 0 waits without limit
    engine::Event<> TimedOut;

    static void reflect(engine::Fields<SceneInitMonitor>& f) {
        f.field("IsInitDone", &SceneInitMonitor::IsInitDone)
            .field("FixedDelay", &SceneInitMonitor::FixedDelay)
            .field("Timeout", &SceneInitMonitor::Timeout);
    }

    void InitDone() { IsInitDone = true; }
    void SetTimeout(float timeout);
    // Ends one frame after the scene is ready, or when the wait runs out.
    engine::Routine WaitForInitDone(float timeout);

    void awake() override;
    void onDestroy() override;

private:
    engine::Routine readyAfterFixedDelay();
};

}  // namespace OskUtils::Interface::Navigation
