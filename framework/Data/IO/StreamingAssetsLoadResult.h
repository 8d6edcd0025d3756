#pragma once
#include <string>

namespace OskUtils::Data::IO {

// The outcome of copying a read-only asset out to a temporary file.
struct StreamingAssetsLoadResult {
    bool Success = false;
    std::string FileName;  // path of the copy
};

}  // namespace OskUtils::Data::IO
