/*
 * Leads the user from the news of a newer version to a checked package on disk. Offer runs as a
 * routine: it asks, has NativeHelper download to a name made by FileNameOf, waits frame by frame,
 * and keeps the file only if Matches accepts it. Each way out before that ends the routine without
 * a package to install.
 */
#include "framework/Data/API/DesktopUpdater.h"

#include <nettle/sha2.h>

#include <cctype>
#include <fstream>

#include "engine/Platform/Application.h"
#include "engine/Platform/Console.h"
#include "framework/Data/API/NativeHelper.h"

namespace OskUtils::Data::API {

using engine::Console;
namespace fs = std::filesystem;

fs::path DesktopUpdater::DownloadFolder() { return engine::Application::persistentDataPath() / "updates"; }

std::string DesktopUpdater::FileNameOf(const std::string& url) {
    // "host/files/app-1.2.deb?x=1" is cut at the "?" and then after the last "/", which leaves
    // "app-1.2.deb".
    std::string path = url.substr(0, url.find_first_of("?#"));
    std::string name = path.substr(path.find_last_of('/') + 1);
    // The name comes from the server, so only letters, digits, ".", "-" and "_" pass, and "." and
    // ".." do not. The target thus cannot point outside the download folder: "a%2Fb" has a "%" and
    // becomes "update.pkg".
    bool plain = !name.empty() && name != "." && name != "..";
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_') plain = false;
    return plain ? name : "update.pkg";
}

bool DesktopUpdater::Matches(const fs::path& file, int64_t size, const std::string& sha256) {
    std::error_code ec;
    // The size is compared first, which spares hashing a file of the wrong length. ec is read
    // after file_size has set it, so a missing file gives false.
    if (size <= 0 || int64_t(fs::file_size(file, ec)) != size || ec) return false;
    std::ifstream in(file, std::ios::binary);
    sha256_ctx ctx;
    sha256_init(&ctx);
    char buffer[65536];
    // The last read is usually short and fails, yet gcount() still tells how much came: 70000
    // bytes arrive as 65536 and then 4464.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        sha256_update(&ctx, size_t(in.gcount()), reinterpret_cast<const uint8_t*>(buffer));
    uint8_t digest[SHA256_DIGEST_SIZE];
    sha256_digest(&ctx, SHA256_DIGEST_SIZE, digest);
    static const char* hex = "0123456789abcdef";
    std::string text;
    // High half of the byte first: 0xaf becomes "af".
    for (uint8_t b : digest) text += {hex[b >> 4], hex[b & 15]};
    std::string wanted;
    // Lowered to fit the digest's text, so a checksum published in capitals matches too.
    for (char c : sha256) wanted += char(std::tolower(static_cast<unsigned char>(c)));
    return text == wanted;
}

// The version is taken by value, because the routine's frame must own it across the waits.
engine::Routine DesktopUpdater::Offer(ServerVersion server) {
    NativeHelper& native = NativeHelper::Instance();
    const std::string version = server.Version ? server.Version->toString() : "";
    const std::string title = "Update available";
    // URL and SHA256 are dereferenced further down on the strength of this check.
    if (!server.IsValid() || !server.SHA256) {
        Console::log("[UPDATE]The server names no complete package (address, size, checksum); only telling about it");
        native.ShowInfoDialog("A newer version (" + version + ") is available from the publisher.", title);
        co_return;
    }
    bool silenced = false;
    bool wanted = native.ShowYesNoMessageBoxWithCheckbox(
        "UPDATE_" + version, std::chrono::hours(SILENCE_HOURS), title, "A newer version (" + version + ") is available.",
        "Download it now? It is saved for you to install; nothing is installed by itself.", "Not this week", silenced);
    if (!wanted) {
        Console::log(std::string("[UPDATE]Update not downloaded") + (silenced ? " (asked not to this week)" : ""));
        co_return;
    }
    fs::path target = DownloadFolder() / FileNameOf(*server.URL);
    // Holding the shared_ptr keeps the helper alive during the wait. A download that failed to
    // start is not busy, so it goes straight to the error below.
    std::shared_ptr<CurlHelper> curl = native.Download(*server.URL, target);
    while (curl->IsBusy()) co_await engine::nextFrame();
    if (curl->State() != CurlState::COMPLETED) {
        Console::logError("[UPDATE]Download of the update failed");
        native.ShowErrorDialog("The update could not be downloaded. The application goes on as it is.", title);
        co_return;
    }
    if (!Matches(target, server.Size, *server.SHA256)) {
        std::error_code ec;
        fs::remove(target, ec);
        Console::logError("[UPDATE]The downloaded update does not match its published size and checksum; removed");
        native.ShowErrorDialog("The downloaded update was damaged and has been removed.", title);
        co_return;
    }
    Console::log("[UPDATE]Update saved to " + target.string());
    native.ShowInfoDialog("The update was saved to:\n" + target.string() + "\nInstall it from there when you like.", title);
}

}  // namespace OskUtils::Data::API
