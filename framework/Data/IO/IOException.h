#pragma once
#include <stdexcept>

namespace OskUtils::Data::IO {

// A file-system operation that could not be done (no space, no usable file name).
class IOException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace OskUtils::Data::IO
