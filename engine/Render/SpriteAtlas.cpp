/*
 * Builds a set of named sprites that share one sheet picture, as described by a JSON file in
 * Resources/. load() creates the atlas through the resource cache and build() fills it, first from
 * the "sprites" list and then from the "grid", either of which may be absent. A missing file or
 * sheet makes the load fail, while a bad entry is logged and the rest of the atlas still loads.
 * getSprite() then searches the result by name.
 */
#include "engine/Render/SpriteAtlas.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/Platform/Console.h"
#include "engine/Resources/Resources.h"

namespace engine {

namespace {
// The array must have exactly `n` numbers. When this returns false, `out` may already hold the
// values before the bad one.
bool readFloats(const nlohmann::json& j, float* out, size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

}  // namespace

bool SpriteAtlas::build() {
    const std::string& path = path_;
    const std::string file = "Resources/" + path + ".json";
    auto error = [&](const std::string& field, const std::string& what) {
        Console::logError(file + ": field '" + field + "': " + what);
    };
    const nlohmann::json* j = Resources::loadJson(path);
    if (!j) {
        Console::logError("Sprite atlas '" + path + "' couldn't be loaded: there is no " + file);
        return false;
    }
    if (!j->is_object() || !j->contains("texture") || !(*j)["texture"].is_string()) {
        error("texture", "must name a picture");
        return false;
    }
    auto sheet = Sprite::load((*j)["texture"].get<std::string>());
    if (!sheet) return false;
    // Without its own value the atlas takes the sheet's density, so a cell keeps the scale it has
    // within the whole sheet.
    float ppu = j->value("pixelsPerUnit", sheet->pixelsPerUnit());
    auto add = [&](const std::string& name, Rect r, Vector2 pivot) {
        auto s = Sprite::create(sheet->texture(), r, pivot, ppu, name);
        // Set here so that Sprite::load, which fills only an empty path, leaves it as it is.
        s->path_ = path + "#" + name;
        sprites_.push_back(s);
    };
    if (j->contains("sprites")) {
        const auto& list = (*j)["sprites"];
        if (!list.is_array()) error("sprites", "must be a list");
        else
            for (size_t i = 0; i < list.size(); ++i) {
                std::string field = "sprites[" + std::to_string(i) + "]";
                const auto& e = list[i];
                float r[4], p[2] = {0.5f, 0.5f};
                if (!e.is_object() || !e.contains("name") || !e["name"].is_string()) {
                    error(field + ".name", "must be a name");
                    continue;
                }
                if (!e.contains("rect") || !readFloats(e["rect"], r, 4)) {
                    error(field + ".rect", "expected [x, y, width, height]");
                    continue;
                }
                // A bad pivot is reported but the sprite is still added, unlike a bad name or
                // rectangle.
                if (e.contains("pivot") && !readFloats(e["pivot"], p, 2)) error(field + ".pivot", "expected [x, y]");
                add(e["name"].get<std::string>(), {r[0], r[1], r[2], r[3]}, {p[0], p[1]});
            }
    }
    if (j->contains("grid")) {
        const auto& g = (*j)["grid"];
        // value() throws on a member of another type: only whole numbers of a sane size count.
        auto whole = [&g](const char* key) {
            if (!g.is_object() || !g.contains(key) || !g[key].is_number_integer()) return 0;
            // Read as 64 bits so the range test sees the full number: 4294967297 cut to 32 bits
            // would pass as 1.
            auto n = g[key].get<int64_t>();
            return n > 0 && n <= 4096 ? int(n) : 0;
        };
        // A zero stands for a member that is absent, of another type or out of range.
        int cols = whole("columns"), rows = whole("rows");
        if (cols <= 0 || rows <= 0) {
            error("grid", "needs whole numbers 'columns' and 'rows' above 0");
        } else {
            // Without a "prefix" the cells are named after the atlas: "Demo/fruits" gives
            // "fruits_0", "fruits_1" and so on.
            std::string prefix = std::filesystem::path(path).stem().string() + "_";
            if (g.contains("prefix") && g["prefix"].is_string()) prefix = g["prefix"].get<std::string>();
            else if (g.contains("prefix")) error("grid.prefix", "must be a text");
            // Cells aren't rounded to whole pixels: a sheet 256 wide in 3 columns has cells about
            // 85.33 wide.
            float cw = sheet->rect().width / float(cols), ch = sheet->rect().height / float(rows);
            // Cells are numbered row by row from the top-left: with 4 columns, x = 2 and y = 1
            // gives number 6.
            for (int y = 0; y < rows; ++y)
                for (int x = 0; x < cols; ++x)
                    add(prefix + std::to_string(y * cols + x), {float(x) * cw, float(y) * ch, cw, ch}, {0.5f, 0.5f});
        }
    }
    return true;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::load(const std::string& path) {
    return Resources::cached<SpriteAtlas>(path, [&]() -> std::shared_ptr<SpriteAtlas> {
        auto atlas = std::make_shared<SpriteAtlas>();
        // The path must be set before build(), which derives the file name and the sprites' paths
        // from it.
        atlas->path_ = path;
        atlas->name_ = std::filesystem::path(path).stem().string();
        if (!atlas->build()) return nullptr;
        return atlas;
    });
}

// The first match wins, so a sprite from the "sprites" list hides a grid cell of the same name.
std::shared_ptr<Sprite> SpriteAtlas::getSprite(const std::string& name) const {
    for (auto& s : sprites_)
        if (s->name() == name) return s;
    return nullptr;
}

}  // namespace engine
