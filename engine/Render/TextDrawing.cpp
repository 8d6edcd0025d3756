/*
 * Lays out, measures and draws text, with two caches: finished layouts, and white textures of
 * pieces of text. draw() and measure() both go through place(), which gets the layout in output
 * pixels, and resultOf(), which turns sizes back into local units, so they agree for the same
 * scale. draw() then aligns each line and paints its textures, split into text and emoji runs
 * where needed. Each use stamps an entry with the frame number; trimCache() drops stale ones and
 * must not run while a layout reference is in use.
 */
#include "engine/Render/TextDrawing.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <charconv>
#include <map>
#include <unordered_map>
#include <tuple>

#include "engine/Core/World.h"
#include "engine/Render/DrawContext.h"
#include "engine/Render/FontLibrary.h"
#include "engine/Render/PictureFiles.h"
#include "engine/Render/TextRuns.h"
#include "engine/Render/Texture.h"

namespace engine::TextDrawing {

namespace {
// An entry last used at frame 100 can be dropped from frame 401 on.
constexpr uint64_t keepFrames = 300;

struct LineKey {
    std::string file;
    int pixelSize, outline;
    std::string text;
    bool operator<(const LineKey& o) const {
        return std::tie(pixelSize, outline, text, file) < std::tie(o.pixelSize, o.outline, o.text, o.file);
    }
};
struct Cached {
    std::shared_ptr<Texture> texture;
    uint64_t lastUsed = 0;
};
std::map<LineKey, Cached>& cache() {
    static std::map<LineKey, Cached> c;
    return c;
}
// Without a World this is 0, at which trimCache() finds nothing stale.
uint64_t now() { return World::exists() ? World::current().clock().frameCount() : 0; }

// The line in white: the tint gives it its colour, so a fade does not draw it again.
std::shared_ptr<Texture> lineTexture(const std::string& file, int px, int outline, const std::string& text) {
    LineKey key{file, px, outline, text};
    auto& c = cache();
    auto it = c.find(key);
    if (it == c.end()) {
        TTF_Font* font = FontLibrary::open(std::filesystem::path(file), px);
        if (!font) return nullptr;
        if (outline > 0) TTF_SetFontOutline(font, outline);
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        // The outline is a setting of the font object itself; left on, it would alter later
        // renderings and measurements with that font.
        if (outline > 0) TTF_SetFontOutline(font, 0);
        it = c.emplace(key, Cached{Texture::fromSurface(s, text), 0}).first;
    }
    it->second.lastUsed = now();
    return it->second.texture;
}

// At least one pixel: size 36 at 0.5 pixels per size gives 18, size 1 at 0.3 gives 1, not 0.
int toPixels(float size, float pixelsPerSize) { return std::max(1, int(std::lround(size * pixelsPerSize))); }
}  // namespace

namespace {
struct LayoutEntry {
    TextLayout layout;
    float chosen = 0;
    uint64_t lastUsed = 0;
};
std::unordered_map<std::string, LayoutEntry>& layouts() {
    static std::unordered_map<std::string, LayoutEntry> l;
    return l;
}
// Sizes as "%g" writes them (six digits): sizes closer than that share their layout.
void appendNumber(std::string& key, double v) {
    char buf[32];
    // to_chars writes no terminating zero, so the append ends at r.ptr. The bar keeps 1 and 23
    // apart from 12 and 3.
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 6);
    key.append(buf, r.ptr);
    key += '|';
}
TextLayout layoutUncached(const std::string& text, const TextStyle& style, Vector2 box, float pixelsPerSize, float& chosen);
}  // namespace

// The key holds what changes line breaks or sizes; colour, alignment and outline are left out, so
// changing them reuses the layout. References into an unordered_map survive later insertions, so a
// result lasts until its entry is erased.
const TextLayout& layout(const std::string& text, const TextStyle& style, Vector2 box, float pixelsPerSize, float& chosen) {
    // Built in one reused string: this runs for every text of every frame.
    static thread_local std::string key;
    key.clear();
    for (double v : {double(box.x), double(box.y)}) appendNumber(key, v);
    key += char('0' + int(style.wrap));
    key += '|';
    appendNumber(key, style.lineSpacing);
    key += char('0' + int(style.bestFit));
    key += '|';
    for (double v : {double(style.minSize), double(style.maxSize), double(style.fontSize), double(pixelsPerSize)})
        appendNumber(key, v);
    key += style.font;
    key += '|';
    key += text;
    auto& l = layouts();
    auto it = l.find(key);
    if (it == l.end()) {
        LayoutEntry e;
        e.layout = layoutUncached(text, style, box, pixelsPerSize, e.chosen);
        it = l.emplace(key, std::move(e)).first;
    }
    it->second.lastUsed = now();
    chosen = it->second.chosen;
    return it->second.layout;
}

namespace {
TextLayout layoutUncached(const std::string& text, const TextStyle& style, Vector2 box, float pixelsPerSize, float& chosen) {
    std::filesystem::path file = FontLibrary::fileFor(style.font);
    // 0 turns wrapping off. Rounding down keeps the limit inside the box: 99.7 pixels wrap at 99.
    int wrap = style.wrap && box.x > 0 ? int(std::floor(box.x)) : 0;
    auto at = [&](int px) { return TextLayout::make(text, FontLibrary::open(file, px), px, wrap, style.lineSpacing); };
    // Best fit needs a limit both ways; otherwise the style's plain size is used.
    if (!style.bestFit || box.x <= 0 || box.y <= 0) {
        chosen = style.fontSize;
        return at(toPixels(style.fontSize, pixelsPerSize));
    }
    auto fits = [&](const TextLayout& l) { return l.height() <= int(std::ceil(box.y)) && l.width <= int(std::ceil(box.x)); };
    int lo = toPixels(std::min(style.minSize, style.maxSize), pixelsPerSize);
    int hi = toPixels(std::max(style.minSize, style.maxSize), pixelsPerSize);
    TextLayout best = at(lo);
    // Even the smallest size is too big: it is used anyway and runs over the box.
    if (!fits(best)) {
        chosen = float(lo) / pixelsPerSize;
        return best;
    }
    // The largest pixel size that fits; sizes between two pixels look the same.
    while (lo < hi) {
        // Rounding up keeps the loop moving: with lo 4 and hi 5, rounding down would give 4 again
        // and again when 4 fits. From 10 to 20 with 16 the largest that fits, it tries 15, 18, 16
        // and 17, then stops at 16.
        int mid = (lo + hi + 1) / 2;
        TextLayout l = at(mid);
        if (fits(l)) {
            lo = mid;
            best = std::move(l);
        } else {
            hi = mid - 1;
        }
    }
    if (best.pixelSize != lo) best = at(lo);
    chosen = float(lo) / pixelsPerSize;
    return best;
}
}  // namespace

namespace {
// `layout` points into the layout cache, so a Placed must not outlive a trimCache().
struct Placed {
    const TextLayout* layout = nullptr;
    float chosen = 0;
    float originX = 0, originY = 0;  // top-left of the text block, box pixels from the box's top-left
    Vector2 boxPx;
};

Placed place(const std::string& text, const TextStyle& style, const Rect& box, float scale, float unitsPerSize) {
    Placed p;
    p.boxPx = {box.width * scale, box.height * scale};
    // World text at 100 pixels per unit gets 0.1 * 100 = 10 pixels per size, so size 10 is laid
    // out at 100 pixels.
    p.layout = &layout(text, style, p.boxPx, unitsPerSize * scale, p.chosen);
    float h = float(p.layout->height());
    // The free height is shared out by the factor: 80 pixels of text in a box of 200 start at 0,
    // 60 or 120.
    p.originY = (p.boxPx.y - h) * verticalFactor(style.alignment);
    p.originX = 0;
    return p;
}
}  // namespace

namespace {
TextResult resultOf(const Placed& p, const Rect& box, float scale) {
    TextResult r;
    r.fontSize = p.chosen;
    r.lineCount = int(p.layout->lines.size());
    r.size = {float(p.layout->width) / scale, float(p.layout->height()) / scale};
    // An axis without a size sets no limit.
    r.fits = (box.width <= 0 || p.layout->width <= int(std::ceil(p.boxPx.x))) &&
             (box.height <= 0 || p.layout->height() <= int(std::ceil(p.boxPx.y)));
    return r;
}
}  // namespace

TextResult measure(const std::string& text, const TextStyle& style, const Rect& box, float scale, float unitsPerSize) {
    if (scale <= 0) return {};
    return resultOf(place(text, style, box, scale, unitsPerSize), box, scale);
}

TextResult draw(DrawContext& ctx, const std::string& text, const TextStyle& style, const Rect& box, const Affine2D& toScreen,
                float unitsPerSize) {
    float scale = toScreen.verticalScale();
    if (scale <= 0) return {};
    Placed p = place(text, style, box, scale, unitsPerSize);
    TextResult r = resultOf(p, box, scale);
    if (text.empty()) return r;
    std::string file = FontLibrary::fileFor(style.font).string();
    int px = p.layout->pixelSize;
    int outline = style.outlineWidth > 0 ? std::max(1, int(std::lround(style.outlineWidth * float(px)))) : 0;
    float hf = horizontalFactor(style.alignment), vf = verticalFactor(style.alignment);
    // Local coordinates of a point given in box pixels (y down from the box's top).
    auto local = [&](float x, float y) { return Vector2{box.x + x / scale, box.yMax() - y / scale}; };
    // With a box of width 0 the block sits around the position itself: 80 pixels tall and centred,
    // it starts 40 above.
    float top = box.width > 0 ? p.originY : -float(p.layout->height()) * vf;
    TTF_Font* font = nullptr;  // opened for the first line with emoji
    float emojiScale = 0;
    Color outlineTint = style.outlineColor;
    outlineTint.a *= style.color.a;
    // Emoji keep their own colours; only the text's alpha fades them.
    Color emojiTint{1, 1, 1, style.color.a};
    for (size_t i = 0; i < p.layout->lines.size(); ++i) {
        const auto& line = p.layout->lines[i];
        // Skipped lines still count in `i`, so blank lines keep their height.
        if (line.text.empty()) continue;
        float x = box.width > 0 ? (p.boxPx.x - float(line.width)) * hf : -float(line.width) * hf;
        float y = top + float(i) * float(p.layout->lineDistance);
        // A piece of the line starting `rx` box pixels from the line's left.
        auto drawText = [&](const std::string& piece, float rx, int o, Color c) {
            auto tex = lineTexture(file, px, o, piece);
            if (!tex) return;
            // The outlined picture is `o` pixels larger on each side, so it starts that much
            // further up and left to lie behind the fill.
            Vector2 tl = local(x + rx - float(o), y - float(o));
            Rect dst{tl.x, tl.y - float(tex->height()) / scale, float(tex->width()) / scale, float(tex->height()) / scale};
            ctx.drawTexture(tex, {0, 0, float(tex->width()), float(tex->height())}, dst, toScreen, c);
        };
        if (!TextRuns::mayHoldEmoji(line.text)) {
            if (outline > 0) drawText(line.text, 0, outline, outlineTint);
            drawText(line.text, 0, 0, style.color);
            continue;
        }
        if (!font) {
            font = FontLibrary::open(std::filesystem::path(file), px);
            emojiScale = TextRuns::emojiScale(font);
        }
        std::vector<TextRun> runs = TextRuns::split(line.text, font);
        // The outlines of all runs go first, so none covers the fill of a neighbour; without an
        // outline only the second pass runs.
        for (int pass = outline > 0 ? 0 : 1; pass < 2; ++pass) {
            float rx = 0;
            for (const TextRun& run : runs) {
                if (!run.emoji) {
                    if (pass == 0) drawText(run.text, rx, outline, outlineTint);
                    else drawText(run.text, rx, 0, style.color);
                } else if (pass == 1) {
                    // Emoji come from one fixed font size and are scaled, so text of every size
                    // shares their textures.
                    auto tex = lineTexture(PictureFiles::emojiFontFile().string(), PictureFiles::emojiFontSize, 0, run.text);
                    if (tex && emojiScale > 0) {
                        Vector2 tl = local(x + rx, y);
                        float w = float(tex->width()) * emojiScale / scale, h = float(tex->height()) * emojiScale / scale;
                        ctx.drawTexture(tex, {0, 0, float(tex->width()), float(tex->height())}, {tl.x, tl.y - h, w, h},
                                        toScreen, emojiTint);
                    }
                }
                // Advances in both passes, and by the widths lineWidth() adds up, so the runs fill
                // the width used for alignment.
                rx += float(TextRuns::runWidth(run, font));
            }
        }
    }
    return r;
}

void trimCache() {
    uint64_t t = now();
    auto& c = cache();
    if (c.size() >= 256) std::erase_if(c, [t](const auto& kv) { return kv.second.lastUsed + keepFrames < t; });
    auto& l = layouts();
    if (l.size() >= 256) std::erase_if(l, [t](const auto& kv) { return kv.second.lastUsed + keepFrames < t; });
}

size_t cachedLines() { return cache().size(); }

}  // namespace engine::TextDrawing
