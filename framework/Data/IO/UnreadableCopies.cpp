/*
 * Writes a text beside its store under a time-stamped name, then removes the oldest copies beyond
 * the limit. The stamp has a fixed width, so sorting the names sorts the copies by age, and the
 * trimming relies on that.
 */
#include "framework/Data/IO/UnreadableCopies.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

#include "framework/Data/IO/FileAccess.h"

namespace OskUtils::Data::IO {

namespace fs = std::filesystem;

namespace {
// To the microsecond, so that copies made in the same second still sort by age.
std::string utcStamp() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[48];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H-%M-%S", &utc);
    char full[64];
    // Padding to six digits keeps text order equal to time order: 42 becomes 000042 and sorts
    // before 001000.
    std::snprintf(full, sizeof full, "%s.%06lldZ", text, static_cast<long long>(micros));
    return full;
}

// The copies of one store, oldest first (the stamps sort as text).
std::vector<fs::path> copiesOf(const fs::path& store) {
    std::vector<fs::path> found;
    std::string prefix = store.filename().string() + ".unreadable-";
    std::error_code ec;
    // A folder that cannot be listed ends the loop instead of throwing, and the copies found so
    // far are used.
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
    // A taken name is never overwritten; a later stamp is tried until one is free.
    while (fs::exists(copy, ec)) {
        copy = store;
        copy += ".unreadable-" + utcStamp();
    }
    try {
        FileAccess::writeAtomically(copy, stored);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    auto copies = copiesOf(store);
    // Adding on the left avoids an unsigned size minus 3 wrapping below zero. Five copies lose
    // indices 0 and 1; two copies lose none.
    for (size_t i = 0; i + kept < copies.size(); ++i) fs::remove(copies[i], ec);
    return copy;
}

}  // namespace OskUtils::Data::IO
