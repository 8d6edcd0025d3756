#pragma once
#include <cstdint>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Scene/Fields.h"

namespace OskUtils::Interface {

// Starts the platform services layer and says once, success or not, when it is done.
class ServicesInit : public engine::Component {
public:
    engine::Event<bool> ServicesInitComplete;
    bool dispatched = false;

    static void reflect(engine::Fields<ServicesInit>&) {}
    void start() override;
    void update() override;
    // Once it has said so, its frames do nothing.
    bool isIdle() const override { return dispatched; }
    // A quit must not leave the services' worker running while the process ends.
    void onDestroy() override;

private:
    uint64_t startedFrame_ = 0;
};

}  // namespace OskUtils::Interface
