#pragma once
#include <string>
#include <vector>

namespace OskUtils::Common::Logging {

// Short upper-case words that route a message; empty means "no tags".
using Tags = std::vector<std::string>;

}  // namespace OskUtils::Common::Logging
