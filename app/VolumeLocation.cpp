/*
 * Resolves the content folder at run time, an explicit option winning over anything found on disk.
 */
#include "app/VolumeLocation.h"

#include <system_error>

namespace fs = std::filesystem;

fs::path installedVolume(const fs::path& program) {
    std::error_code ec;
    // /opt/g/bin/app gives /opt/g/share/gradinita.
    fs::path volume = program.parent_path().parent_path() / "share" / "gradinita";
    // With ec, a failed lookup returns false instead of throwing.
    if (fs::is_regular_file(volume / "product.json", ec)) return volume;
    return {};
}

fs::path volumeLocation(const std::string& contentOption) {
    if (!contentOption.empty()) return contentOption;
    std::error_code ec;
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
        if (fs::path installed = installedVolume(program); !installed.empty()) return installed;
    return OSK_CONTENT_DIR;
}
