#pragma once
#include "framework/Common/Logging/AbstractLogger.h"

namespace OskUtils::Common::Logging {

// A sink that takes every message, captured from the console or not.
class UnfilteredLogger : public AbstractLogger {
public:
    bool CanHandle(const Tags&, bool) override { return true; }
};

}  // namespace OskUtils::Common::Logging
