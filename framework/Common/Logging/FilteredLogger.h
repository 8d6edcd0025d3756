#pragma once
#include "framework/Common/Logging/AbstractLogger.h"

namespace OskUtils::Common::Logging {

// A sink that takes only messages carrying one of its tags, captured or not.
class FilteredLogger : public AbstractLogger {
public:
    explicit FilteredLogger(Tags handledTags);

    const Tags& HandledTags() const { return handledTags_; }
    void setHandledTags(Tags tags) { handledTags_ = std::move(tags); }

    bool CanHandle(const Tags& tags, bool isCapture) override;

private:
    Tags handledTags_;
};

}  // namespace OskUtils::Common::Logging
