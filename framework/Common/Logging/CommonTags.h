#pragma once

namespace OskUtils::Common::Logging {

struct CommonTags {
    static constexpr const char* FILE_TAG = "SAVE_FILE";
    // Marks an error as critical for the online sink.
    static constexpr const char* CRITICAL = "CRITICAL";
};

}  // namespace OskUtils::Common::Logging
