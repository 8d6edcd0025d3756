#pragma once
#include <filesystem>
#include <string>

#include "engine/Core/Routine.h"
#include "framework/Data/API/ServerVersion.h"

namespace OskUtils::Data::API {

// What the desktop build does when the server has a newer version: it asks the grown-up
// (at start-up, before anything is played) and may download the package. A package is
// kept only when its size and SHA-256 match what the server published; this build never
// starts it, it says where the file is.
class DesktopUpdater {
public:
    // The question can be silenced for this long.
    static constexpr int SILENCE_HOURS = 7 * 24;

    // Ends when the grown-up has answered and any download has ended.
    static engine::Routine Offer(ServerVersion server);

    static std::filesystem::path DownloadFolder();
    // The package's file name from its address ("update.pkg" when it has none).
    static std::string FileNameOf(const std::string& url);
    // The file has `size` bytes and the lower-case hex SHA-256 `sha256`.
    static bool Matches(const std::filesystem::path& file, int64_t size, const std::string& sha256);
};

}  // namespace OskUtils::Data::API
