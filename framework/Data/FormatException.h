#pragma once
#include <stdexcept>

namespace OskUtils::Data {

// A text that does not have the form an operation needs (a resolution, a key name).
class FormatException : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

}  // namespace OskUtils::Data
