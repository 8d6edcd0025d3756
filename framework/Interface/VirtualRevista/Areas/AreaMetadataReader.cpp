/*
 * Turns a JSON text into a collection of areas plus a list of what was wrong with it. The read
 * goes from the outside in: the whole text, the Areas list, then each entry through area(), which
 * takes its fields from member() and number(). Failures in the text or the list end the read with
 * no collection, while failures inside an entry cost that entry alone. The helpers return null or
 * nullopt and append to a shared problems list instead of throwing.
 */
#include "framework/Interface/VirtualRevista/Areas/AreaMetadataReader.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

namespace OskUtils::Interface::VirtualRevista {

namespace {
using nlohmann::json;

// The casts to unsigned char are needed because tolower is undefined for negative char values,
// which bytes outside ASCII can be.
bool sameKey(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Scans all keys because a direct lookup would respect case. The library keeps keys sorted, so if
// both "Rect" and "rect" are present, the upper-case spelling comes first and wins.
const json* member(const json& object, const std::string& key) {
    if (!object.is_object()) return nullptr;
    for (auto it = object.begin(); it != object.end(); ++it)
        if (sameKey(it.key(), key)) return &it.value();
    return nullptr;
}

// A number field; records the problem and gives nullopt when it is missing or not a number.
std::optional<float> number(const json& object, const std::string& key, const std::string& where,
                            std::vector<std::string>& problems) {
    const json* value = member(object, key);
    if (!value) problems.push_back(where + "." + key + ": missing");
    else if (!value->is_number()) problems.push_back(where + "." + key + ": a number expected");
    else return value->get<float>();
    return std::nullopt;
}

// Optional data: a missing or non-numeric coordinate keeps the default of Vector3 and no problem
// is recorded.
engine::Vector3 position(const json& rect) {
    const json* p = member(rect, "position");
    engine::Vector3 out;
    if (!p) return out;
    if (const json* x = member(*p, "x"); x && x->is_number()) out.x = x->get<float>();
    if (const json* y = member(*p, "y"); y && y->is_number()) out.y = y->get<float>();
    if (const json* z = member(*p, "z"); z && z->is_number()) out.z = z->get<float>();
    return out;
}

std::optional<VirtualRevistArea> area(const json& entry, const std::string& where, std::vector<std::string>& problems) {
    // Comparing the count with this mark tells whether this entry added a problem, whatever
    // earlier entries left in the list.
    size_t before = problems.size();
    const json* rect = member(entry, "Rect");
    const json* metadata = member(entry, "Metadata");
    if (!rect || !rect->is_object()) problems.push_back(where + ".Rect: " + (rect ? "an object expected" : "missing"));
    if (!metadata || !metadata->is_string())
        problems.push_back(where + ".Metadata: " + (metadata ? "a text expected" : "missing"));
    // Both fields are checked before leaving, so an entry lacking both is reported twice; past
    // this point both pointers are set and of the right type.
    if (problems.size() != before) return std::nullopt;
    std::string at = where + ".Rect";
    auto x = number(*rect, "x", at, problems), y = number(*rect, "y", at, problems);
    auto w = number(*rect, "width", at, problems), h = number(*rect, "height", at, problems);
    // All four numbers are read before this test, so each bad one gets its own message; after it
    // the four optionals hold values.
    if (problems.size() != before) return std::nullopt;
    return VirtualRevistArea(AreaRect(*x, *y, *w, *h, position(*rect)), metadata->get<std::string>());
}
}  // namespace

AreaMetadataReader::Result AreaMetadataReader::read(const std::string& text, const std::string& file) {
    Result result;
    // With exceptions switched off, bad text comes back as a discarded value.
    json data = json::parse(text, nullptr, false);
    if (data.is_discarded()) {
        result.problems.push_back(file + ": not valid JSON");
        return result;
    }
    const json* list = member(data, "Areas");
    if (!list || !list->is_array()) {
        result.problems.push_back(file + ": Areas: " + (list ? "a list expected" : "missing"));
        return result;
    }
    std::vector<VirtualRevistArea> areas;
    std::vector<std::string> problems;
    for (size_t i = 0; i < list->size(); ++i)
        if (auto a = area((*list)[i], "Areas[" + std::to_string(i) + "]", problems)) areas.push_back(std::move(*a));
    // A finished line reads like "Page4.json: Areas[0].Rect.x: missing; the area is left out".
    for (auto& p : problems) result.problems.push_back(file + ": " + p + "; the area is left out");
    // Set even when no entry survived: an empty collection means the list was read, nullopt means
    // it was not.
    result.areas = VirtualRevistAreas(std::move(areas));
    return result;
}

}  // namespace OskUtils::Interface::VirtualRevista
