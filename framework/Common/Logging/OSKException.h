#pragma once
#include <exception>
#include <map>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace OskUtils::Common::Logging {

// A named value attached to an exception: a text or a list of texts (such as "Tags").
using ExceptionValue = std::variant<std::string, std::vector<std::string>>;
using ExceptionData = std::map<std::string, ExceptionValue>;

// The framework's exception: a message, the stack of the thread that made it, and a
// dictionary of named values that handlers (the console sink among them) may add to.
class OSKException : public std::runtime_error {
public:
    explicit OSKException(const std::string& message);

    const std::string& stackTrace() const { return stackTrace_; }
    // Handlers annotate the exception they caught by const reference.
    ExceptionData& data() const { return data_; }

private:
    std::string stackTrace_;
    mutable ExceptionData data_;
};

// Type, message and, for our own exceptions, the stack trace at construction.
std::string exceptionFullText(const std::exception& e);

}  // namespace OskUtils::Common::Logging
