/*
 * Runs a connectivity check over several frames. CheckInternet creates a host object and marks the
 * status CHECKING; start launches the probes, whose worker threads do no more than raise a counter
 * under Lock. update watches that counter, and once it reaches the number of testers it works out
 * the verdict, announces it and destroys the host. The status and the probe timeout live at file
 * level, so they outlast each checker and are shared by all of them.
 */
#include "framework/Data/Connectivity/ConnectivityChecker.h"

#include <cassert>
#include <filesystem>
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Platform/Application.h"
#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"
#include "framework/Data/Connectivity/HTTPConnectivityTester.h"
#include "framework/Data/Connectivity/ProbeSetting.h"

namespace OskUtils::Data::Connectivity {

REGISTER_COMPONENT(ConnectivityChecker);

using engine::Console;

namespace {
ConnectivityStatus status = ConnectivityStatus::NOT_CHECKED;
int probeTimeout = ConnectivityChecker::TIMEOUT;
}  // namespace

ConnectivityStatus ConnectivityChecker::Status() { return status; }

// Built on first use, so a subscriber running during another file's static initialisation still
// gets a constructed event.
engine::Event<ConnectivityStatus>& ConnectivityChecker::StateChanged() {
    static engine::Event<ConnectivityStatus> e;
    return e;
}

void ConnectivityChecker::setStatus(ConnectivityStatus s) {
    if (s == status) return;
    status = s;
    StateChanged().invoke(s);
}

void ConnectivityChecker::setProbeTimeout(int milliseconds) { probeTimeout = milliseconds; }

void ConnectivityChecker::CheckInternet() {
    // A call during a running check is dropped; its caller hears the result through the same
    // StateChanged event.
    if (status == ConnectivityStatus::CHECKING) return;
    assert(engine::World::exists() && "the check runs in a world");
    engine::World& world = engine::World::current();
    engine::GameObject& host = world.createObject("INTERNET_CHECKER");
    world.dontDestroyOnLoad(host);
    host.addComponent<ConnectivityChecker>();
    status = ConnectivityStatus::CHECKING;
    DispatchChangeEvent();
}

void ConnectivityChecker::DispatchChangeEvent() {
    Console::log(std::string("ConnectivityChecker complete, status: ") + statusName(status));
    if (!StateChanged().empty()) StateChanged().invoke(status);
}

void ConnectivityChecker::start() {
    for (const ProbeSetting& probe : ProbeSetting::configured())
        Testers.push_back(std::make_shared<HTTPConnectivityTester>(probe.url, probe.authoritative, probeTimeout));
    // The handlers run on the probes' threads; the testers, and with them the threads,
    // end before this component does (onDestroy).
    for (auto& tester : Testers) tester->TestComplete().add([this](IConnectivityTest& t) { TestResult(t); });
    // Starts only after every handler is attached: a probe that answered before that would go
    // uncounted, and update would wait for it forever.
    for (auto& tester : Testers) startRoutine(tester->DoTest());
}

// Called on a worker thread, so it only counts. The results themselves are read later from the
// testers, in countedStatus.
void ConnectivityChecker::TestResult(IConnectivityTest&) {
    std::lock_guard<std::mutex> guard(Lock);
    ++RecivedAnswers;
}

void ConnectivityChecker::update() {
    if (IsComplete) return;
    {
        // The inner block frees Lock before the verdict is announced, so listeners never run while
        // it is held. With no testers 0 < 0 is false, and the check finishes on the first update.
        std::lock_guard<std::mutex> guard(Lock);
        if (RecivedAnswers < Testers.size()) return;
    }
    IsComplete = true;
    status = GetFinalInternetStatus();
    DispatchChangeEvent();
    world().destroy(gameObject());
}

void ConnectivityChecker::onDestroy() {
    // This must happen here and not in the destructor: members die in reverse order, so Lock would
    // be gone before Testers while a worker could still call TestResult.
    Testers.clear();  // cancels probes still running and waits for their threads
    // After a normal finish the status already holds the verdict and is left alone.
    if (!IsComplete && status == ConnectivityStatus::CHECKING) {
        // Abandoned (the world is going away): nobody may wait for this check any more.
        status = ConnectivityStatus::NOT_CHECKED;
        DispatchChangeEvent();
    }
}

bool ConnectivityChecker::disabledByArgument() {
    for (const std::string& arg : engine::Application::commandLineArgs())
        if (arg == "disable_connectivity") return true;
    return false;
}

// The error_code overloads make a file system error count as "no such file" instead of throwing.
bool ConnectivityChecker::disabledByFile() {
    std::filesystem::path documents = engine::Application::documentsPath();
    std::error_code ec;
    return std::filesystem::exists(documents / "osk_disable_connectivity", ec) ||
           std::filesystem::exists(documents / "osk_disable_connectivity.txt", ec);
}

// Consulted once all probes have reported, so the switches replace the verdict but do not stop the
// probes from being sent.
ConnectivityStatus ConnectivityChecker::GetFinalInternetStatus() const {
    bool disabled = false;
    if (disabledByArgument()) {
        Console::log("Disable connectivitiy verification (Arg)!");
        disabled = true;
    } else if (disabledByFile()) {
        Console::log("Disable connectivitiy verification (File)!");
        disabled = true;
    }
    if (disabled) {
        Console::log("ConnectivityChecker is disabled, will give success!");
        return ConnectivityStatus::CONNECTED;
    }
    return countedStatus();
}

// One connected authoritative probe decides at once; a failed one weighs no more than any other.
// Otherwise at least half must connect: of six probes three are enough (3 * 2 >= 6), of five two
// are not (2 * 2 < 5).
ConnectivityStatus ConnectivityChecker::countedStatus() const {
    size_t connected = 0;
    for (const auto& tester : Testers) {
        if (tester->Result() != ConnectivityStatus::CONNECTED) continue;
        if (tester->IsAuthorititive()) {
            Console::log("Conectivity checker found authorititive connection");
            return ConnectivityStatus::CONNECTED;
        }
        ++connected;
    }
    // No probe at all is no evidence of a connection.
    bool enough = !Testers.empty() && connected * 2 >= Testers.size();
    ConnectivityStatus result = enough ? ConnectivityStatus::CONNECTED : ConnectivityStatus::NOT_CONNECTED;
    Console::log(std::string("ConnectivityChecker final status: ") + statusName(result) + " with " +
                 std::to_string(connected) + " connected");
    return result;
}

}  // namespace OskUtils::Data::Connectivity
