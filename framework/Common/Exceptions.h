/*
 * Exception types for argument and state errors, built on the standard logic errors, so a handler
 * for std::invalid_argument or std::logic_error catches them too. The two narrower argument errors
 * pass their text and parameter name up to ArgumentException, which hands the text to the standard
 * base and keeps the name apart.
 */
#pragma once
#include <stdexcept>
#include <string>

namespace OskUtils::Common {

// Misuse of an interface: the message is the system's own text, the parameter names
// the argument at fault.
class ArgumentException : public std::invalid_argument {
public:
    // what() returns the message alone; the parameter name is not appended, so a handler that
    // wants it must call paramName().
    ArgumentException(const std::string& message, std::string paramName = "")
        : std::invalid_argument(message), paramName_(std::move(paramName)) {}
    const std::string& paramName() const { return paramName_; }

private:
    std::string paramName_;
};

class ArgumentNullException : public ArgumentException {
public:
    // With one argument the string is the parameter name, not the message. The two-argument form
    // also takes the name first, the reverse of ArgumentException's order.
    explicit ArgumentNullException(const std::string& paramName)
        : ArgumentException("Value cannot be null.", paramName) {}
    ArgumentNullException(const std::string& paramName, const std::string& message)
        : ArgumentException(message, paramName) {}
};

class ArgumentOutOfRangeException : public ArgumentException {
public:
    explicit ArgumentOutOfRangeException(const std::string& paramName, const std::string& message = "Specified argument was out of the range of valid values.")
        : ArgumentException(message, paramName) {}
};

class NotSupportedException : public std::logic_error {
public:
    explicit NotSupportedException(const std::string& message) : std::logic_error(message) {}
};

class InvalidOperationException : public std::logic_error {
public:
    explicit InvalidOperationException(const std::string& message) : std::logic_error(message) {}
};

}  // namespace OskUtils::Common
