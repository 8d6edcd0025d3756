/*
 * Keeps one process-wide list of drawing layer names and turns a name into its position in that
 * list. The list is read on first use and kept until the content root changes, unless setLayers
 * has fixed it. Lookups go through layers(), which does this refresh, so callers need no set-up
 * call.
 */
#include "engine/Render/SortingLayer.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/Platform/Console.h"
#include "engine/Resources/Resources.h"

namespace engine {

namespace {
const char* tableFile = "sortingLayers.json";

struct Table {
    std::optional<std::vector<std::string>> layers;
    std::filesystem::path root;  // the content the table was read from
    bool fixed = false;          // set by setLayers
    // Unknown names already warned about; setLayers and reload empty it, so the warning can come
    // again.
    std::set<std::string> reported;
};
Table& table() {
    static Table t;
    return t;
}

// Bad entries are logged and skipped, and a repeated name keeps its first place: ["A", "B", "A"]
// gives Default, A, B.
std::vector<std::string> readTable() {
    std::vector<std::string> out;
    const nlohmann::json* j = Resources::contentJson(tableFile);
    if (j) {
        const nlohmann::json* list = j->is_object() && j->contains("layers") ? &(*j)["layers"] : nullptr;
        if (!list || !list->is_array()) {
            Console::logError(std::string(tableFile) + ": field 'layers' must be a list of layer names");
        } else {
            for (size_t i = 0; i < list->size(); ++i) {
                const auto& v = (*list)[i];
                if (!v.is_string()) {
                    Console::logError(std::string(tableFile) + ": field 'layers[" + std::to_string(i) + "]' must be a name");
                    continue;
                }
                std::string name = v.get<std::string>();
                if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
            }
        }
    }
    if (std::find(out.begin(), out.end(), "Default") == out.end()) out.insert(out.begin(), "Default");
    return out;
}
}  // namespace

// The reference points into the shared table, so a later setLayers, reload or change of content
// root invalidates it.
const std::vector<std::string>& SortingLayer::layers() {
    auto& t = table();
    if (!t.fixed && t.root != Resources::contentRoot()) t.layers.reset();
    if (!t.layers) {
        t.layers = readTable();
        t.root = Resources::contentRoot();
    }
    return *t.layers;
}

int SortingLayer::indexOf(const std::string& name) {
    const auto& l = layers();
    auto it = std::find(l.begin(), l.end(), name);
    return it == l.end() ? -1 : int(it - l.begin());
}

int SortingLayer::drawIndex(const std::string& name) {
    int i = indexOf(name);
    if (i >= 0) return i;
    // insert().second is true only for a name not yet in the set.
    if (table().reported.insert(name).second)
        Console::logWarning("Sorting layer '" + name + "' is not in " + tableFile + "; it draws as 'Default'");
    // Both ways of filling the table put "Default" in it, so this can't give -1.
    return indexOf("Default");
}

void SortingLayer::setLayers(std::vector<std::string> layers) {
    if (layers.empty()) {
        reload();
        return;
    }
    if (std::find(layers.begin(), layers.end(), "Default") == layers.end()) layers.insert(layers.begin(), "Default");
    table().layers = std::move(layers);
    table().fixed = true;
    table().reported.clear();
}

void SortingLayer::reload() {
    table().layers.reset();
    table().fixed = false;
    table().reported.clear();
}

}  // namespace engine
