#pragma once
#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "engine/Core/Routine.h"
#include "framework/Data/IO/StreamingAssetsLoadResult.h"

namespace OskUtils::Data::IO {

// Temporary files in the persistent data folder (films handed to the player) and
// free-space queries.
class IOUtility {
public:
    static constexpr const char* TEMP_PREFIX = "osk_tmp";
    static constexpr int MAX_TEMP_CANDIDATES = 50;
    static constexpr size_t COPY_BLOCK = 1048576;
    static constexpr double ASSET_TIMEOUT_SECONDS = 10;

    // Throw IOException ("Not enough space on device!", or no usable name) and
    // Common::ArgumentNullException("source") for a missing stream.
    static std::string WriteToTempFile(const std::vector<uint8_t>& data, const std::string& extension);
    static std::string WriteToTempFile(std::istream* source, int64_t sourceLength, const std::string& extension);
    // osk_tmp.EXT, or the first of osk_tmp0+.EXT, osk_tmp1+.EXT, ... that is free or can
    // be freed; nullopt after 50 that cannot.
    static std::optional<std::string> GetTempFile(const std::string& extension);
    static std::string GetTempFolder();
    // Free bytes for the folder; the largest 64-bit value when that cannot be known.
    static int64_t GetAvailableSpace(const std::string& path = "");
    // Deletes osk_tmp*.* of the data folder; false when one could not be deleted.
    static bool CleanTempFiles(bool canClean);
    // Copies a file of the read-only asset folder to a temporary file, within ten
    // seconds, checking once per frame; run it on a component with startRoutine. A copy
    // past the limit, or whose routine is stopped, is stopped and leaves no file.
    static engine::Routine GetRawFileFromStreamingAsset(std::string assetName,
                                                        std::function<void(StreamingAssetsLoadResult)> done);
    // The copy's limit for the routines started after it (tests); ASSET_TIMEOUT_SECONDS by default.
    static void setAssetTimeout(double seconds);
};

}  // namespace OskUtils::Data::IO
