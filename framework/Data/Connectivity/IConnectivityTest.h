#pragma once
#include <functional>

#include "engine/Core/Event.h"
#include "engine/Core/Routine.h"
#include "framework/Data/Connectivity/ConnectivityStatus.h"

namespace OskUtils::Data::Connectivity {

// One probe of the connectivity check. TestComplete is raised on the probe's own worker
// thread, once, after Result has been set.
class IConnectivityTest {
public:
    using TestDelegate = std::function<void(IConnectivityTest&)>;

    virtual ~IConnectivityTest() = default;
    virtual bool IsAuthorititive() const = 0;
    virtual ConnectivityStatus Result() const = 0;
    virtual engine::Event<IConnectivityTest&>& TestComplete() = 0;
    // Starts the probe; the routine does not wait for its answer.
    virtual engine::Routine DoTest() = 0;
};

}  // namespace OskUtils::Data::Connectivity
