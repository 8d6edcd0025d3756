#pragma once
#include <memory>
#include <mutex>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Scene/Fields.h"
#include "framework/Data/Connectivity/ConnectivityStatus.h"
#include "framework/Data/Connectivity/IConnectivityTest.h"

namespace OskUtils::Data::Connectivity {

// The process-wide answer to "are we online?". CheckInternet puts a checker on an object
// of its own; the checker sends every configured probe at once, each on a worker thread,
// counts their answers and, once all have reported, sets Status, announces it and
// removes its object.
class ConnectivityChecker : public engine::Component {
public:
    static constexpr int TIMEOUT = 10000;  // milliseconds, per probe

    static void reflect(engine::Fields<ConnectivityChecker>&) {}

    static void CheckInternet();
    static ConnectivityStatus Status();
    static engine::Event<ConnectivityStatus>& StateChanged();

    // Sets the status and announces a change (tests put the status where they need it).
    static void setStatus(ConnectivityStatus status);
    // The limit of each probe of later checks; TIMEOUT unless a test shortens it.
    static void setProbeTimeout(int milliseconds);

    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void TestResult(IConnectivityTest& test);
    ConnectivityStatus GetFinalInternetStatus() const;
    ConnectivityStatus countedStatus() const;
    static bool disabledByArgument();
    static bool disabledByFile();
    static void DispatchChangeEvent();

    std::vector<std::shared_ptr<IConnectivityTest>> Testers;
    mutable std::mutex Lock;
    size_t RecivedAnswers = 0;
    bool IsComplete = false;
};

}  // namespace OskUtils::Data::Connectivity
