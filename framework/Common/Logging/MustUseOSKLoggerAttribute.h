#pragma once

namespace OskUtils::Common::Logging {

// Carried (as a base) by classes that log through OSKLogger only.
struct MustUseOSKLoggerAttribute {};

}  // namespace OskUtils::Common::Logging
