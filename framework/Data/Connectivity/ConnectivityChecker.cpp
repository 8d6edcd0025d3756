#include "framework/Data/Connectivity/ConnectivityChecker.h"

namespace OskUtils::Data::Connectivity {

namespace {
ConnectivityStatus status = ConnectivityStatus::NOT_CHECKED;
}

ConnectivityStatus ConnectivityChecker::Status() { return status; }

engine::Event<ConnectivityStatus>& ConnectivityChecker::StateChanged() {
    static engine::Event<ConnectivityStatus> e;
    return e;
}

void ConnectivityChecker::setStatus(ConnectivityStatus s) {
    if (s == status) return;
    status = s;
    StateChanged().invoke(s);
}

}  // namespace OskUtils::Data::Connectivity
