#pragma once
#include <cstdint>

namespace OskUtils::Data {

// Where phone and tablet builds play films from.
enum class MobileVideoPlaybackMode : int32_t {
    FROM_STREAMING_ASSETS = 0,
    FROM_FILE_SYSTEM = 1,
};

}  // namespace OskUtils::Data
