#pragma once
#include <cstddef>
#include <exception>

namespace OskUtils::Common::Logging {

// What LogException takes: a caught exception by reference, an exception_ptr (from a
// catch (...) block) or nothing at all (a missing exception, which writes nothing).
class LoggedException {
public:
    LoggedException(const std::exception& e) : exception_(&e) {}
    LoggedException(std::exception_ptr e);
    LoggedException(std::nullptr_t) {}

    const std::exception* get() const { return exception_; }

private:
    std::exception_ptr owner_;
    const std::exception* exception_ = nullptr;
};

}  // namespace OskUtils::Common::Logging
