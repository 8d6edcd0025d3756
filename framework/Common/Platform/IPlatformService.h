#pragma once
#include <string>

namespace OskUtils::Common::Platform {

// One service of the platform layer. initialize() runs on the layer's worker thread and
// throws when the service cannot be brought up.
class IPlatformService {
public:
    virtual ~IPlatformService() = default;
    virtual std::string name() const = 0;
    virtual void initialize() = 0;
};

}  // namespace OskUtils::Common::Platform
