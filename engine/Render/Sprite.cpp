/*
 * Turns a path into a sprite, whether it names an emoji, a sprite of an atlas or a picture file.
 * Sprite::load asks the resource cache, with loadUncached as the maker, and then fills in the path
 * and name the maker left empty. Sprites drawn from SVG files are also listed through weak
 * pointers, so a change of quality level can swap their texture in place while holders keep the
 * same Sprite object.
 */
#include "engine/Render/Sprite.h"

#include <SDL.h>

#include <filesystem>
#include <vector>

#include "engine/Platform/Console.h"
#include "engine/Platform/QualitySettings.h"
#include "engine/Resources/Resources.h"
#include "engine/Render/PictureFiles.h"
#include "engine/Render/SpriteAtlas.h"

namespace engine {

namespace fs = std::filesystem;

// SVG pictures are drawn again at the new density when the quality level changes.
class SvgSprites {
public:
    static void add(const std::shared_ptr<Sprite>& s, fs::path file) {
        auto& l = list();
        if (!subscribed()) {
            subscribed() = true;
            QualitySettings::changed().add([](int) { redrawAll(); });
        }
        // Expired sprites are swept out on each addition, which keeps the list from growing with
        // every picture ever loaded.
        std::erase_if(l, [](const Entry& e) { return e.sprite.expired(); });
        l.push_back({s, std::move(file)});
    }

    // Texture, rectangle and density change together, so the size in world units holds: a picture
    // 200 pixels wide at scale 1 has 100 pixels per unit, and at scale 2 it is 400 wide with 200,
    // both 2 units. On failure the sprite is left untouched and keeps its earlier picture.
    static bool draw(Sprite& s, const fs::path& file, std::string& error) {
        float scale = QualitySettings::pictureScale();
        SDL_Surface* surface = PictureFiles::rasterizeSvg(file, scale, error);
        // Named after its file on the first drawing (the sprite learns its path after).
        auto tex = Texture::fromSurface(surface, s.path_.empty() ? file.filename().string() : s.path_);
        if (!tex) return false;
        s.texture_ = tex;
        s.rect_ = {0, 0, float(tex->width()), float(tex->height())};
        s.pixelsPerUnit_ = Sprite::defaultPixelsPerUnit * scale;
        return true;
    }

private:
    struct Entry {
        std::weak_ptr<Sprite> sprite;
        fs::path file;
    };
    static std::vector<Entry>& list() {
        static std::vector<Entry> l;
        return l;
    }
    static bool& subscribed() {
        static bool b = false;
        return b;
    }
    static void redrawAll() {
        for (auto& e : list())
            if (auto s = e.sprite.lock()) {
                std::string error;
                if (!draw(*s, e.file, error)) Console::logError("Picture '" + s->path() + "' couldn't be drawn again: " + error);
            }
    }
};

namespace {
// The exact path is tried first, then the path with each extension appended, so "Demo/star" finds
// "Demo/star.png" before "Demo/star.svg".
std::optional<fs::path> findPicture(const std::string& path) {
    if (auto p = Resources::find(path)) return p;
    for (const char* ext : {".png", ".svg", ".jpg"})
        if (auto p = Resources::find(path + ext)) return p;
    return std::nullopt;
}

bool isSvg(const fs::path& p) {
    std::string ext = p.extension().string();
    // tolower is undefined for negative values, which a plain char can hold, hence the cast.
    for (auto& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".svg";
}

// The emoji prefix is tested before '#', so a glyph containing '#' isn't taken for an atlas path.
// A failure on any branch logs one line here and gives null.
std::shared_ptr<Sprite> loadUncached(const std::string& path) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<Sprite> {
        Console::logError("Picture '" + path + "' couldn't be loaded: " + why);
        return nullptr;
    };
    std::string error;
    if (path.rfind("emoji:", 0) == 0) {
        std::string glyph = path.substr(6);
        if (glyph.empty()) return fail("no emoji after 'emoji:'");
        auto tex = Texture::fromSurface(PictureFiles::renderEmoji(glyph, error), path);
        if (!tex) return fail(error);
        auto s = Sprite::create(tex, {0, 0, float(tex->width()), float(tex->height())}, {0.5f, 0.5f},
                                Sprite::defaultPixelsPerUnit, glyph);
        return s;
    }
    // The first '#' splits the path: "Demo/fruits#apple" asks the atlas "Demo/fruits" for "apple".
    // The sprite returned is the atlas's own object, not a copy.
    if (size_t hash = path.find('#'); hash != std::string::npos) {
        auto atlas = SpriteAtlas::load(path.substr(0, hash));
        if (!atlas) return fail("no atlas '" + path.substr(0, hash) + "'");
        auto s = atlas->getSprite(path.substr(hash + 1));
        if (!s) return fail("the atlas has no sprite '" + path.substr(hash + 1) + "'");
        return s;
    }
    auto file = findPicture(path);
    if (!file) return fail("there is no such file in Resources/");
    std::shared_ptr<Sprite> s;
    if (isSvg(*file)) {
        s = std::make_shared<Sprite>();
        if (!SvgSprites::draw(*s, *file, error)) return fail(error);
        // Listed only after a successful first drawing, so a file that failed isn't tried again on
        // quality changes.
        SvgSprites::add(s, *file);
    } else {
        auto tex = Texture::fromSurface(PictureFiles::decodeImage(*file, error), path);
        if (!tex) return fail(error);
        s = Sprite::create(tex);
    }
    return s;
}
}  // namespace

std::shared_ptr<Sprite> Sprite::load(const std::string& path) {
    auto s = Resources::cached<Sprite>(path, [&] { return loadUncached(path); });
    // An atlas has already given its sprites a path, so they skip this. An SVG sprite has no name
    // yet and takes the file's stem: "Demo/hills.svg" becomes "hills".
    if (s && s->path_.empty()) {
        s->path_ = path;
        if (s->name_.empty()) s->name_ = fs::path(path).stem().string();
    }
    return s;
}

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float ppu, std::string name) {
    if (!texture) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    s->pixelsPerUnit_ = ppu > 0 ? ppu : defaultPixelsPerUnit;
    // The name is read through s->texture_ because the `texture` parameter was moved from above.
    s->name_ = name.empty() ? s->texture_->name() : std::move(name);
    return s;
}

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture) {
    if (!texture) return nullptr;
    // The size must be read before `texture` is moved into the call below.
    Rect r{0, 0, float(texture->width()), float(texture->height())};
    return create(std::move(texture), r);
}

// A 200 x 100 pixel sprite at 100 pixels per unit with a centred pivot gives {-1, -0.5, 2, 1}; the
// pivot itself lies at the origin.
Rect Sprite::localRect() const {
    Vector2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

}  // namespace engine
