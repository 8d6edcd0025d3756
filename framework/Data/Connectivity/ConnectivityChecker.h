#pragma once
#include "engine/Core/Event.h"
#include "framework/Data/Connectivity/ConnectivityStatus.h"

namespace OskUtils::Data::Connectivity {

// The process-wide answer to "are we online?". The probes that set it run from
// CheckInternet; everything else only reads Status and listens to StateChanged.
class ConnectivityChecker {
public:
    static ConnectivityStatus Status();
    static engine::Event<ConnectivityStatus>& StateChanged();

    // Sets the status and announces a change.
    static void setStatus(ConnectivityStatus status);
};

}  // namespace OskUtils::Data::Connectivity
