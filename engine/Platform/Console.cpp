/*
 * Turns each log call into a line on stderr, unless quiet, and then into a call of each listener
 * on the writing thread. One lock covers printing; another guards the listener list along with
 * each entry's removed flag and callers. Listeners run from a copy of the list with neither lock
 * held, so they may add or remove listeners themselves. Each call is bracketed by enter and leave,
 * which is what removeListener waits on.
 */
#include "engine/Platform/Console.h"

#include <algorithm>
#include <atomic>
#include <boost/stacktrace.hpp>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>
#include <typeinfo>
#include <vector>

#include <boost/core/demangle.hpp>

#include "engine/Platform/FunctionNames.h"

namespace engine {

namespace {
// The threads inside a listener's call are counted under the listener lock, so that
// removeListener can wait for them: once it returns, the listener's captures may die.
struct ListenerEntry {
    int id;
    Console::Listener fn;
    bool wantsStackTrace;
    bool removed = false;
    // Holds one item per running call, not per thread: a listener that logs is entered again on
    // the same thread, whose id then stands here twice.
    std::vector<std::thread::id> callers;
};
using EntryPtr = std::shared_ptr<ListenerEntry>;
// Built on first use, so a line logged while other files' globals are still being set up finds the
// lock ready.
std::mutex& listenerLock() {
    static std::mutex m;
    return m;
}
std::condition_variable& callEnded() {
    static std::condition_variable c;
    return c;
}
std::vector<EntryPtr>& listeners() {
    static std::vector<EntryPtr> l;
    return l;
}
std::mutex& outputLock() {
    static std::mutex m;
    return m;
}
int nextListener = 0;
std::atomic<bool> quietOutput{false};

// False when the listener was removed before this call could start.
bool enter(ListenerEntry& entry) {
    std::lock_guard lock(listenerLock());
    if (entry.removed) return false;
    entry.callers.push_back(std::this_thread::get_id());
    return true;
}

void leave(ListenerEntry& entry) {
    {
        std::lock_guard lock(listenerLock());
        auto at = std::find(entry.callers.begin(), entry.callers.end(), std::this_thread::get_id());
        // Removes a single item, so the outer call of a nested pair stays counted.
        if (at != entry.callers.end()) entry.callers.erase(at);
    }
    // All waiters are woken because every removal shares this one condition, whichever entry it
    // waits for.
    callEnded().notify_all();
}

// Only calls on other threads: a listener that removes itself must not wait for itself.
bool calledElsewhere(const ListenerEntry& entry) {
    auto self = std::this_thread::get_id();
    return std::any_of(entry.callers.begin(), entry.callers.end(), [self](std::thread::id t) { return t != self; });
}

// Numbered frames, as the stack-trace library prints them, named from the symbol table
// only: the library's own printing would load every library's debug information.
std::string currentStackTrace() {
    std::ostringstream out;
    std::size_t index = 0;
    // Leaves out the three innermost frames and stops after 32, which bounds the work per line.
    // The padding lines up " 9#" with "10#".
    for (const boost::stacktrace::frame& frame : boost::stacktrace::stacktrace(3, 32)) {
        out << (index < 10 ? " " : "") << index << "# " << FunctionNames::readableOfReturnAddress(frame.address()) << "\n";
        ++index;
    }
    return out.str();
}
}  // namespace

const char* logTypeName(LogType type) {
    switch (type) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    return "Log";
}

void Console::write(LogType type, const std::string& message, const Object*) {
    if (!quietOutput.load(std::memory_order_relaxed)) {
        std::lock_guard lock(outputLock());
        if (type == LogType::Log) std::fprintf(stderr, "%s\n", message.c_str());
        else std::fprintf(stderr, "%s: %s\n", logTypeName(type), message.c_str());
    }
    std::vector<EntryPtr> snapshot;
    {
        std::lock_guard lock(listenerLock());
        // The copied pointers keep an entry alive even if it is removed during the loop. A
        // listener added meanwhile first hears the next line.
        snapshot = listeners();
    }
    if (snapshot.empty()) return;
    // Plain Log lines never pay for a trace, even when a listener wants one. Once a trace is
    // taken, every listener receives it.
    bool traced = type != LogType::Log &&
                  std::any_of(snapshot.begin(), snapshot.end(), [](const EntryPtr& l) { return l->wantsStackTrace; });
    std::string trace = traced ? currentStackTrace() : std::string();
    for (auto& l : snapshot) {
        if (!enter(*l)) continue;
        // Leaves through a destructor so that a listener that throws is still counted out;
        // otherwise its removal from another thread would wait forever.
        struct Leave {
            ListenerEntry& entry;
            ~Leave() { leave(entry); }
        } leaving{*l};
        l->fn(message, trace, type);
    }
}

void Console::log(const std::string& m, const Object* c) { write(LogType::Log, m, c); }
void Console::logWarning(const std::string& m, const Object* c) { write(LogType::Warning, m, c); }
void Console::logError(const std::string& m, const Object* c) { write(LogType::Error, m, c); }
void Console::logAssertion(const std::string& m, const Object* c) { write(LogType::Assert, m, c); }

void Console::logException(const std::exception& e, const Object* c) {
    // typeid sees the real type behind the reference: a std::runtime_error holding "x" is printed
    // as "Exception: std::runtime_error: x".
    write(LogType::Exception, boost::core::demangle(typeid(e).name()) + ": " + e.what(), c);
}

void Console::logException(std::exception_ptr e, const Object* c) {
    try {
        // Rethrowing is how the type held by the pointer is reached, so the pointer must hold an
        // exception.
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        logException(ex, c);
    } catch (...) {
        write(LogType::Exception, "unknown exception", c);
    }
}

int Console::addListener(Listener fn, bool wantsStackTrace) {
    std::lock_guard lock(listenerLock());
    auto entry = std::make_shared<ListenerEntry>();
    // Ids count up from 1 under the lock, and a removed one is not handed out again.
    entry->id = ++nextListener;
    entry->fn = std::move(fn);
    entry->wantsStackTrace = wantsStackTrace;
    listeners().push_back(std::move(entry));
    return nextListener;
}

void Console::removeListener(int id) {
    std::unique_lock lock(listenerLock());
    auto& all = listeners();
    auto at = std::find_if(all.begin(), all.end(), [id](const EntryPtr& e) { return e->id == id; });
    // An unknown id is ignored. So is a second removal of the same id, which returns even while
    // the first still waits.
    if (at == all.end()) return;
    EntryPtr entry = *at;
    all.erase(at);
    // Erasing alone is not enough, since a write on another thread may already hold this entry in
    // its copy; the flag makes enter refuse it. The wait then releases the lock so that running
    // calls can leave.
    entry->removed = true;
    callEnded().wait(lock, [&] { return !calledElsewhere(*entry); });
}

void Console::setQuiet(bool quiet) { quietOutput.store(quiet, std::memory_order_relaxed); }

}  // namespace engine
