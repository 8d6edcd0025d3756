#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

// The volume's files: scenes/ and templates/ (scene data), Resources/ (assets loaded by
// path) and StreamingAssets/ (files used as they are, films).
class Resources {
public:
    // Content nested deeper than this (arrays and records counted) is refused as malformed.
    static constexpr int maxNestingDepth = 256;

    static void setContentRoot(const std::filesystem::path& root);
    static const std::filesystem::path& contentRoot();
    static std::filesystem::path streamingAssetsPath();

    // A file of Resources/ by its path, with or without its extension (.json, .txt,
    // .bytes are tried); nullopt when there is none.
    static std::optional<std::filesystem::path> find(const std::string& path);
    static std::optional<std::string> loadText(const std::string& path);
    static std::optional<std::vector<uint8_t>> loadBytes(const std::string& path);
    // Parsed once and kept until unloadUnusedAssets (the next scene change); a malformed
    // file gives one error line naming it and nullptr.
    static const nlohmann::json* loadJson(const std::string& path);
    // True for a relative path that cannot leave the folder it is joined to: no ".." and
    // not absolute.
    static bool staysInside(const std::string& relativePath);
    // A JSON file of the content root itself ("scenes/Interface.json").
    static const nlohmann::json* contentJson(const std::string& relativePath);

    // Assets shared by path (pictures, clips); made by `load` on first use.
    template <class T>
    static std::shared_ptr<T> cached(const std::string& key, const std::function<std::shared_ptr<T>()>& load) {
        // A miss is remembered too, so that a missing file is reported once.
        auto [it, inserted] = assets().try_emplace({std::type_index(typeid(T)), key});
        if (inserted) it->second = load();
        return std::static_pointer_cast<T>(it->second);
    }
    // Drops the one asset of that kind and path when nothing else holds it.
    template <class T>
    static void unloadUnused(const std::string& key) {
        auto it = assets().find({std::type_index(typeid(T)), key});
        if (it != assets().end() && it->second.use_count() <= 1) assets().erase(it);
    }
    // Drops the assets that nothing else holds, and the parsed scenes, templates and
    // files of Resources/ (the content root's settings files stay). The scene manager
    // calls it after each scene change.
    static void unloadUnusedAssets();
    static void unloadAll();

private:
    static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>& assets();
};

// A text resource (page metadata, configuration texts).
class TextAsset {
public:
    static std::shared_ptr<TextAsset> load(const std::string& path);
    const std::string& path() const { return path_; }
    const std::string& name() const { return name_; }
    const std::string& text() const { return text_; }

private:
    std::string path_, name_, text_;
};

}  // namespace engine
