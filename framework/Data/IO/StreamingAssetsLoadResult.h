#pragma once
#include <string>

namespace OskUtils::Data::IO {

// The outcome of copying a read-only asset out to a temporary file.
struct StreamingAssetsLoadResult {
    bool Success = false;
    std::string FileName;  // path of the copy
    std::string Error;     // why there is none: the cause and the paths
};

}  // namespace OskUtils::Data::IO
