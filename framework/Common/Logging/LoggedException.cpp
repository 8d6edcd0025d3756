#include "framework/Common/Logging/LoggedException.h"

#include <stdexcept>

namespace OskUtils::Common::Logging {

namespace {
// Something thrown that is no std::exception still gets logged, as this.
const std::runtime_error& unknownException() {
    static const auto* unknown = new std::runtime_error("unknown exception");  // alive through exit
    return *unknown;
}
}  // namespace

LoggedException::LoggedException(std::exception_ptr e) : owner_(std::move(e)) {
    if (!owner_) return;
    try {
        std::rethrow_exception(owner_);
    } catch (const std::exception& caught) {
        exception_ = &caught;
    } catch (...) {
        exception_ = &unknownException();
    }
}

}  // namespace OskUtils::Common::Logging
