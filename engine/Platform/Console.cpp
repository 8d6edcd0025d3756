#include "engine/Platform/Console.h"

#include <algorithm>
#include <boost/stacktrace.hpp>
#include <cstdio>
#include <mutex>
#include <sstream>
#include <typeinfo>
#include <vector>

#include <boost/core/demangle.hpp>

#include "engine/Platform/FunctionNames.h"

namespace engine {

namespace {
struct ListenerEntry {
    int id;
    Console::Listener fn;
    bool wantsStackTrace;
};
std::mutex& listenerLock() {
    static std::mutex m;
    return m;
}
std::vector<ListenerEntry>& listeners() {
    static std::vector<ListenerEntry> l;
    return l;
}
std::mutex& outputLock() {
    static std::mutex m;
    return m;
}
int nextListener = 0;
bool quietOutput = false;

// Numbered frames, as the stack-trace library prints them, named from the symbol table
// only: the library's own printing would load every library's debug information.
std::string currentStackTrace() {
    std::ostringstream out;
    std::size_t index = 0;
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
    if (!quietOutput) {
        std::lock_guard lock(outputLock());
        if (type == LogType::Log) std::fprintf(stderr, "%s\n", message.c_str());
        else std::fprintf(stderr, "%s: %s\n", logTypeName(type), message.c_str());
    }
    std::vector<ListenerEntry> snapshot;
    {
        std::lock_guard lock(listenerLock());
        snapshot = listeners();
    }
    if (snapshot.empty()) return;
    bool traced = type != LogType::Log &&
                  std::any_of(snapshot.begin(), snapshot.end(), [](const ListenerEntry& l) { return l.wantsStackTrace; });
    std::string trace = traced ? currentStackTrace() : std::string();
    for (auto& l : snapshot) l.fn(message, trace, type);
}

void Console::log(const std::string& m, const Object* c) { write(LogType::Log, m, c); }
void Console::logWarning(const std::string& m, const Object* c) { write(LogType::Warning, m, c); }
void Console::logError(const std::string& m, const Object* c) { write(LogType::Error, m, c); }
void Console::logAssertion(const std::string& m, const Object* c) { write(LogType::Assert, m, c); }

void Console::logException(const std::exception& e, const Object* c) {
    write(LogType::Exception, boost::core::demangle(typeid(e).name()) + ": " + e.what(), c);
}

void Console::logException(std::exception_ptr e, const Object* c) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        logException(ex, c);
    } catch (...) {
        write(LogType::Exception, "unknown exception", c);
    }
}

int Console::addListener(Listener fn, bool wantsStackTrace) {
    std::lock_guard lock(listenerLock());
    listeners().push_back({++nextListener, std::move(fn), wantsStackTrace});
    return nextListener;
}

void Console::removeListener(int id) {
    std::lock_guard lock(listenerLock());
    std::erase_if(listeners(), [id](const ListenerEntry& e) { return e.id == id; });
}

void Console::setQuiet(bool quiet) { quietOutput = quiet; }

}  // namespace engine
