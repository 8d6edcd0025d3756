#pragma once
#include <exception>
#include <functional>
#include <string>

namespace engine {

class Object;

enum class LogType { Error, Assert, Warning, Log, Exception };

const char* logTypeName(LogType type);

// The engine console: lines go to stderr, and every line raises lineWritten on the
// thread that wrote it. Safe to call from any thread.
class Console {
public:
    using Listener = std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;

    static void log(const std::string& message, const Object* context = nullptr);
    static void logWarning(const std::string& message, const Object* context = nullptr);
    static void logError(const std::string& message, const Object* context = nullptr);
    static void logAssertion(const std::string& message, const Object* context = nullptr);
    static void logException(const std::exception& e, const Object* context = nullptr);
    static void logException(std::exception_ptr e, const Object* context = nullptr);
    static void write(LogType type, const std::string& message, const Object* context = nullptr);

    // Threaded notification of every line. Returns an id for removeListener. The stack
    // trace is taken only while some listener asks for it: it is costly.
    static int addListener(Listener fn, bool wantsStackTrace = false);
    // Returns once no other thread is inside a call of that listener, and none starts
    // later; a listener may remove itself. Removing while holding a lock that the
    // listener takes would deadlock.
    static void removeListener(int id);

    // Lines still reach the listeners, but nothing is printed (tests and benchmarks).
    static void setQuiet(bool quiet);
};

}  // namespace engine
