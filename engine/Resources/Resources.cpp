#include "engine/Resources/Resources.h"

#include <algorithm>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Platform/Console.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
fs::path& root() {
    static fs::path r = "content";
    return r;
}
std::map<std::string, std::optional<nlohmann::json>>& jsonCache() {
    static std::map<std::string, std::optional<nlohmann::json>> c;
    return c;
}
// Worker threads read the product's settings too.
std::mutex& jsonLock() {
    static std::mutex m;
    return m;
}
// Scenes, templates and files of Resources/ are read by the scene builder on the main
// thread and copied by whoever keeps them; the content root's other files (product and
// drawing settings) are read from any thread, and their parsed form stays for the run.
bool readBySceneBuilding(const std::string& key) {
    return key.rfind("R:", 0) == 0 || key.rfind("C:scenes/", 0) == 0 || key.rfind("C:templates/", 0) == 0;
}
std::optional<std::string> readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
// The parser itself keeps its own stack, but copies and the scene builder recurse: a
// deeper file is refused before anything walks it.
int nestingDepth(const nlohmann::json& root) {
    int deepest = 0;
    std::vector<std::pair<const nlohmann::json*, int>> todo{{&root, 1}};
    while (!todo.empty()) {
        auto [node, depth] = todo.back();
        todo.pop_back();
        if (!node->is_structured()) continue;
        deepest = std::max(deepest, depth);
        if (deepest > Resources::maxNestingDepth) return deepest;
        for (const auto& child : *node) todo.emplace_back(&child, depth + 1);
    }
    return deepest;
}
std::optional<nlohmann::json> parseContent(const std::string& text, const std::string& shownName) {
    try {
        nlohmann::json parsed = nlohmann::json::parse(text);
        if (nestingDepth(parsed) > Resources::maxNestingDepth) {
            Console::logError(shownName + ": malformed data: nested more than " + std::to_string(Resources::maxNestingDepth) +
                              " levels deep");
            return std::nullopt;
        }
        return parsed;
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double is an out_of_range, not a parse_error.
        Console::logError(shownName + ": malformed data: " + e.what());
    }
    return std::nullopt;
}
const nlohmann::json* parseCached(const std::string& key, const fs::path& file, const std::string& shownName) {
    {
        std::lock_guard lock(jsonLock());
        auto& cache = jsonCache();
        if (auto it = cache.find(key); it != cache.end()) return it->second ? &*it->second : nullptr;
    }
    // Parsed outside the lock: a malformed file's error line reaches the log's sinks,
    // which may read settings themselves.
    auto text = readFile(file);
    std::optional<nlohmann::json> parsed;
    if (text) parsed = parseContent(*text, shownName);
    std::lock_guard lock(jsonLock());
    auto& slot = jsonCache().try_emplace(key, std::move(parsed)).first->second;  // the first one kept
    return slot ? &*slot : nullptr;
}
}  // namespace

void Resources::setContentRoot(const fs::path& r) {
    root() = r;
    unloadAll();
}
const fs::path& Resources::contentRoot() { return root(); }
fs::path Resources::streamingAssetsPath() { return root() / "StreamingAssets"; }

bool Resources::staysInside(const std::string& relativePath) {
    if (relativePath.empty() || relativePath.find("..") != std::string::npos) return false;
    // Joined to the root, "/etc/passwd" would replace it.
    return relativePath.front() != '/' && !fs::path(relativePath).has_root_path();
}

std::optional<fs::path> Resources::find(const std::string& path) {
    if (!staysInside(path)) return std::nullopt;
    fs::path base = root() / "Resources" / path;
    std::error_code ec;
    if (fs::is_regular_file(base, ec)) return base;
    for (const char* ext : {".json", ".txt", ".bytes"}) {
        fs::path p = base;
        p += ext;
        if (fs::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::loadText(const std::string& path) {
    auto p = find(path);
    return p ? readFile(*p) : std::nullopt;
}

std::optional<std::vector<uint8_t>> Resources::loadBytes(const std::string& path) {
    auto text = loadText(path);
    if (!text) return std::nullopt;
    return std::vector<uint8_t>(text->begin(), text->end());
}

const nlohmann::json* Resources::loadJson(const std::string& path) {
    auto p = find(path);
    if (!p) return nullptr;
    return parseCached("R:" + path, *p, "Resources/" + path);
}

const nlohmann::json* Resources::contentJson(const std::string& relativePath) {
    if (!staysInside(relativePath)) return nullptr;
    return parseCached("C:" + relativePath, root() / relativePath, relativePath);
}

std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>& Resources::assets() {
    static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> a;
    return a;
}

void Resources::unloadUnusedAssets() {
    // Dropping one asset can let go of another (an atlas its pictures): until nothing moves.
    for (std::size_t before = 0; before != assets().size();) {
        before = assets().size();
        std::erase_if(assets(), [](auto& kv) { return kv.second.use_count() <= 1; });
    }
    std::lock_guard lock(jsonLock());
    std::erase_if(jsonCache(), [](auto& kv) { return readBySceneBuilding(kv.first); });
}

void Resources::unloadAll() {
    assets().clear();
    std::lock_guard lock(jsonLock());
    jsonCache().clear();
}

std::shared_ptr<TextAsset> TextAsset::load(const std::string& path) {
    return Resources::cached<TextAsset>(path, [&]() -> std::shared_ptr<TextAsset> {
        auto text = Resources::loadText(path);
        if (!text) {
            Console::logError("Text asset not found: " + path);
            return nullptr;
        }
        auto a = std::make_shared<TextAsset>();
        a->path_ = path;
        a->name_ = fs::path(path).stem().string();
        a->text_ = std::move(*text);
        return a;
    });
}

}  // namespace engine
