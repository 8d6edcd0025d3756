#include "framework/Data/IO/UnreadableCopies.h"

#include <algorithm>
#include <ctime>
#include <vector>

#include "framework/Data/IO/FileAccess.h"

namespace OskUtils::Data::IO {

namespace fs = std::filesystem;

namespace {
std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H-%M-%SZ", &utc);
    return text;
}

// The copies of one store, oldest first (the stamps sort as text).
std::vector<fs::path> copiesOf(const fs::path& store) {
    std::vector<fs::path> found;
    std::string prefix = store.filename().string() + ".unreadable-";
    std::error_code ec;
    for (auto it = fs::directory_iterator(store.parent_path(), ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->path().filename().string().rfind(prefix, 0) == 0) found.push_back(it->path());
    std::sort(found.begin(), found.end());
    return found;
}
}  // namespace

std::optional<fs::path> UnreadableCopies::keep(const fs::path& store, const std::string& stored) {
    fs::path copy = store;
    copy += ".unreadable-" + utcStamp();
    std::error_code ec;
    for (int n = 1; fs::exists(copy, ec) && n < 100; ++n) {
        copy = store;
        copy += ".unreadable-" + utcStamp() + "-" + std::to_string(n);
    }
    try {
        FileAccess::writeAtomically(copy, stored);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    auto copies = copiesOf(store);
    for (size_t i = 0; i + kept < copies.size(); ++i) fs::remove(copies[i], ec);
    return copy;
}

}  // namespace OskUtils::Data::IO
