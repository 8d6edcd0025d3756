#include "engine/Render/SdlRenderDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Platform/Console.h"
#include "engine/Render/PixelBlend.h"
#include "engine/Render/PixelStretch.h"
#include "engine/Render/Texture.h"

namespace engine {

namespace {
uint8_t byte(float f) { return uint8_t(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); }
SDL_BlendMode sdlBlend(BlendMode b) { return b == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }
bool near(float a, float b) { return std::abs(a - b) < 0.01f; }
SDL_Color sdlColor(Color c) { return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}; }
}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    software_ = name() == "software";
    Texture::addReleaseListener(&SdlRenderDevice::onTextureReleased, this);
}

SdlRenderDevice::~SdlRenderDevice() {
    Texture::removeReleaseListener(this);
    for (auto& [id, u] : textures_) {
        // Pictures that outlive the device get their pixels back.
        if (u.lentTo) u.lentTo->reclaimPixels(this);
        SDL_DestroyTexture(u.texture);
    }
    for (auto& [k, s] : scaled_) SDL_DestroyTexture(s.texture);
    dropBackdrop();
    if (scratch_) SDL_DestroyTexture(scratch_);
    SDL_DestroyRenderer(renderer_);
}

void SdlRenderDevice::onTextureReleased(void* self, uint64_t id) {
    auto* d = static_cast<SdlRenderDevice*>(self);
    d->dropScaled(id);
    auto it = d->textures_.find(id);
    if (it == d->textures_.end()) return;
    SDL_DestroyTexture(it->second.texture);
    d->textures_.erase(it);
}

int SdlRenderDevice::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderDevice::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

std::string SdlRenderDevice::name() const {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    return info.name ? info.name : "unknown";
}

// The software renderer's textures are plain memory that can be locked for good: the
// picture moves into its texture and keeps no copy of its own.
SDL_Texture* SdlRenderDevice::lend(Texture& t) {
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, t.width(), t.height());
    if (!tex) return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) {
        SDL_DestroyTexture(tex);
        return nullptr;
    }
    const SDL_Surface* from = t.surface();
    size_t row = size_t(t.width()) * 4;
    for (int y = 0; y < t.height(); ++y)
        std::memcpy(static_cast<uint8_t*>(pixels) + size_t(y) * pitch, static_cast<const uint8_t*>(from->pixels) + size_t(y) * from->pitch, row);
    SDL_UnlockTexture(tex);
    t.borrowPixels(this, pixels, pitch);
    return tex;
}

SDL_Texture* SdlRenderDevice::upload(const Texture& t) {
    Uploaded& u = textures_[t.id()];
    if (u.texture && u.version == t.version()) return u.texture;
    if (u.texture && u.lentTo && t.borrowedFrom(this)) {
        // Written in place: the texture already shows it.
    } else if (u.texture && u.w == t.width() && u.h == t.height()) {
        SDL_UpdateTexture(u.texture, nullptr, t.surface()->pixels, t.surface()->pitch);
    } else {
        if (u.texture) SDL_DestroyTexture(u.texture);
        u.lentTo = nullptr;
        // A picture already lent to another device keeps that arrangement.
        bool lendable = software_ && t.borrowedFrom(nullptr);
        u.texture = lendable ? lend(const_cast<Texture&>(t)) : SDL_CreateTextureFromSurface(renderer_, t.surface());
        if (!u.texture) {
            Console::logError("Texture '" + t.name() + "' couldn't be uploaded: " + SDL_GetError());
            textures_.erase(t.id());
            return nullptr;
        }
        if (lendable) u.lentTo = const_cast<Texture*>(&t);
        SDL_SetTextureScaleMode(u.texture, SDL_ScaleModeLinear);
        u.w = t.width();
        u.h = t.height();
    }
    u.version = t.version();
    return u.texture;
}

size_t SdlRenderDevice::ScaledKeyHash::operator()(const ScaledKey& k) const {
    size_t h = std::hash<uint64_t>()(k.id);
    for (int v : {k.x, k.y, k.w, k.h, k.dw, k.dh}) h = h * 1000003u ^ std::hash<int>()(v);
    return h;
}

void SdlRenderDevice::release(const ScaledKey& key, const Scaled& copy) {
    SDL_DestroyTexture(copy.texture);
    (copy.passing ? passingBytes_ : scaledBytes_) -= copy.bytes;
    if (copy.passing) std::erase(passingKeys_, key);
}

void SdlRenderDevice::dropScaled(uint64_t id) {
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (it->first.id == id) {
            release(it->first, it->second);
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(asked_, [id](const auto& kv) { return kv.first.id == id; });
}

// A picture stretched to dw x dh in a texture of its own (stretched straight into the
// texture's pixels).
namespace {
// Stretches `src` of the picture over the top-left dw × dh pixels of a streaming texture.
bool stretchInto(SDL_Texture* tex, const Texture& t, const SDL_Rect& src, int dw, int dh) {
    SDL_Rect area{0, 0, dw, dh};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(tex, &area, &pixels, &pitch) != 0) return false;
    const SDL_Surface* from = t.surface();
    bool within = src.x >= 0 && src.y >= 0 && src.x + src.w <= from->w && src.y + src.h <= from->h;
    if (within && src.w >= 2 && src.h >= 2) {
        auto* first = static_cast<const uint8_t*>(from->pixels) + size_t(src.y) * size_t(from->pitch) + size_t(src.x) * 4;
        stretchPixels(reinterpret_cast<const uint32_t*>(first), src.w, src.h, from->pitch, static_cast<uint32_t*>(pixels), dw, dh, pitch);
        SDL_UnlockTexture(tex);
        return true;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormatFrom(pixels, dw, dh, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    if (!out) {
        SDL_UnlockTexture(tex);
        return false;
    }
    SDL_Rect part = src;
    // Linear stretching wants both sides in the same format and no blending.
    SDL_SetSurfaceBlendMode(t.surface(), SDL_BLENDMODE_NONE);
    SDL_SoftStretchLinear(t.surface(), &part, out, &area);
    SDL_SetSurfaceBlendMode(t.surface(), SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(out);
    SDL_UnlockTexture(tex);
    return true;
}
}  // namespace

SDL_Texture* SdlRenderDevice::stretched(const Texture& t, const SDL_Rect& src, int dw, int dh) {
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, dw, dh);
    if (tex && !stretchInto(tex, t, src, dw, dh)) {
        SDL_DestroyTexture(tex);
        return nullptr;
    }
    return tex;
}

// A size drawn once is stretched into one reused texture rather than a new picture each
// time (SDL's own scaled blit makes one per draw). SDL draws what uses the texture before
// it is locked again.
SDL_Texture* SdlRenderDevice::stretchedInScratch(const Texture& t, const SDL_Rect& src, int dw, int dh) {
    if (!scratch_ || scratchW_ < dw || scratchH_ < dh) {
        if (scratch_) SDL_DestroyTexture(scratch_);
        // Room for the widest and the tallest so far, unless that grows past twice the
        // largest picture it takes.
        int w = std::max(scratchW_, dw), h = std::max(scratchH_, dh);
        if (size_t(w) * size_t(h) * 4 > 2 * scratchBytes) w = dw, h = dh;
        scratchW_ = w;
        scratchH_ = h;
        scratch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, scratchW_, scratchH_);
        if (!scratch_) {
            scratchW_ = scratchH_ = 0;
            return nullptr;
        }
    }
    return stretchInto(scratch_, t, src, dw, dh) ? scratch_ : nullptr;
}

// The kept copy of a picture at a size, made the second time that size is asked for
// within a few seconds' worth of presents (a picture that grows or shrinks steadily never
// asks twice and leaves nothing behind; a wave that goes up and back down, or pictures
// shared by several buttons, draw their later frames from the copies); null when there
// is none.
SDL_Texture* SdlRenderDevice::scaled(const Texture& t, const SDL_Rect& src, int dw, int dh) {
    ScaledKey key{t.id(), src.x, src.y, src.w, src.h, dw, dh};
    auto it = scaled_.find(key);
    if (it != scaled_.end() && it->second.version == t.version()) {
        it->second.lastUsed = presents_;
        return it->second.texture;
    }
    auto seen = asked_.find(key);
    bool again = (seen != asked_.end() && seen->second < presents_) || it != scaled_.end();
    if (seen == asked_.end() || seen->second < presents_) asked_[key] = presents_;
    size_t bytes = size_t(dw) * size_t(dh) * 4;
    if (!again || bytes > scaledBudget / 4) return nullptr;
    if (it != scaled_.end()) {
        release(it->first, it->second);
        scaled_.erase(it);
    }
    bool passing = !makeRoom(bytes);
    if (passing && !makePassingRoom(bytes)) return nullptr;
    SDL_Texture* tex = stretched(t, src, dw, dh);
    if (!tex) return nullptr;
    scaled_[key] = {tex, t.version(), presents_, bytes, passing};
    if (passing) passingKeys_.push_back(key);
    (passing ? passingBytes_ : scaledBytes_) += bytes;
    if (!passing) ++copiesMade_;
    return tex;
}

// Room for another copy within the budget: the copies drawn longest ago go, but not
// those drawn lately. A wave with more sizes than the budget holds keeps the copies it
// made first, for its next round, rather than each new copy pushing out one that the
// next round needs again; the sizes beyond them are stretched anew each time.
bool SdlRenderDevice::makeRoom(size_t bytes) {
    if (scaledBytes_ + bytes > scaledBudget && presents_ < noRoomBefore_) return false;
    while (scaledBytes_ + bytes > scaledBudget) {
        auto oldest = oldestCopy(false);
        if (oldest == scaled_.end() || oldest->second.lastUsed + drawnLately > presents_) {
            // Nothing can go before the oldest copy's time is up: no need to look again.
            if (oldest != scaled_.end()) noRoomBefore_ = oldest->second.lastUsed + drawnLately;
            return false;
        }
        release(oldest->first, oldest->second);
        scaled_.erase(oldest);
    }
    return true;
}

// With the budget full of copies drawn lately, a new size still gets a copy for the
// frames that follow at that size (a wave holds each size for a few frames), in a small
// room of its own where the oldest goes first (never one of this present's).
bool SdlRenderDevice::makePassingRoom(size_t bytes) {
    if (bytes > passingBudget) return false;
    while (passingBytes_ + bytes > passingBudget) {
        auto oldest = oldestCopy(true);
        if (oldest == scaled_.end() || oldest->second.lastUsed >= presents_) return false;
        release(oldest->first, oldest->second);
        scaled_.erase(oldest);
    }
    return true;
}

void SdlRenderDevice::dropPassingCopies() {
    if (passingBytes_ == 0) return;
    std::erase_if(scaled_, [this](auto& kv) {
        if (!kv.second.passing) return false;
        release(kv.first, kv.second);
        return true;
    });
}

// The passing room holds a few copies: they are looked through on their own.
SdlRenderDevice::ScaledMap::iterator SdlRenderDevice::oldestCopy(bool passing) {
    auto oldest = scaled_.end();
    auto consider = [&](ScaledMap::iterator it) {
        if (it != scaled_.end() && it->second.passing == passing && (oldest == scaled_.end() || it->second.lastUsed < oldest->second.lastUsed))
            oldest = it;
    };
    if (passing) {
        for (const ScaledKey& key : passingKeys_) consider(scaled_.find(key));
    } else {
        for (auto it = scaled_.begin(); it != scaled_.end(); ++it) consider(it);
    }
    return oldest;
}

// SDL's scaled blit rounds its source again when the clip cuts the picture, which would
// shift it by a pixel along a cut; such a draw is stretched whole first and then cut.
bool SdlRenderDevice::crossesClip(const SDL_FRect& d) const {
    if (!clipped_) return false;
    return d.x < float(clip_[0]) || d.y < float(clip_[1]) || d.x + d.w > float(clip_[0] + clip_[2]) ||
           d.y + d.h > float(clip_[1] + clip_[3]);
}

// The part of a w × h target the clip lets through; false when none.
bool SdlRenderDevice::drawable(int w, int h, SDL_Rect& bounds) const {
    bounds = {0, 0, w, h};
    if (!clipped_) return w > 0 && h > 0;
    SDL_Rect clip{clip_[0], clip_[1], clip_[2], clip_[3]};
    return SDL_IntersectRect(&bounds, &clip, &bounds);
}

void SdlRenderDevice::clear(Color c) {
    SDL_SetRenderDrawColor(renderer_, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    SDL_RenderClear(renderer_);
}

void SdlRenderDevice::setClip(const Rect* r) {
    if (!r) {
        clipped_ = false;
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect clip{int(std::lround(r->x)), int(std::lround(r->y)), int(std::lround(r->width)), int(std::lround(r->height))};
    clipped_ = true;
    clip_[0] = clip.x;
    clip_[1] = clip.y;
    clip_[2] = clip.w;
    clip_[3] = clip.h;
    SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlRenderDevice::fillRect(const Rect& r, Color c) {
    SDL_SetRenderDrawBlendMode(renderer_, c.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    SDL_FRect f{r.x, r.y, r.width, r.height};
    SDL_RenderFillRectF(renderer_, &f);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// One opaque pixel stretched over a rectangle (a fade's veil) is one colour: a fill with
// the same byte arithmetic as the tinted blit (colour times tint, then blended by the
// tint's alpha), without stretching a picture the size of the rectangle first.
void SdlRenderDevice::fillWithPixel(const Texture& t, const SDL_Rect& s, const SDL_FRect& d, Color tint) {
    int dw = int(d.w), dh = int(d.h);
    if (dw <= 0 || dh <= 0) return;
    Color px = t.pixel(s.x, s.y);
    auto times = [](float p, float k) { return float(byte(p) * byte(k) / 255) / 255.0f; };
    fillRect({float(int(d.x)), float(int(d.y)), float(dw), float(dh)},
             {times(px.r, tint.r), times(px.g, tint.g), times(px.b, tint.b), float(byte(tint.a)) / 255.0f});
}

void SdlRenderDevice::drawQuad(const Texture& texture, const Rect& src, const Vector2 (&p)[4], Color tint, BlendMode blend) {
    SDL_Texture* tex = upload(texture);
    if (!tex || tint.a <= 0) return;
    // An opaque picture drawn fully opaque needs no blending.
    bool copy = blend == BlendMode::Alpha && tint.a >= 1 && texture.isOpaque();
    SDL_BlendMode mode = copy ? SDL_BLENDMODE_NONE : sdlBlend(blend);
    SDL_Rect s{int(std::lround(src.x)), int(std::lround(src.y)), int(std::lround(src.width)), int(std::lround(src.height))};
    // Axis-aligned quads (the common case) take the blitter; anything turned goes
    // through triangles.
    bool aligned = near(p[0].y, p[1].y) && near(p[3].y, p[2].y) && near(p[0].x, p[3].x) && near(p[1].x, p[2].x);
    if (aligned) {
        float w = p[1].x - p[0].x, h = p[3].y - p[0].y;
        SDL_FRect d{std::min(p[0].x, p[1].x), std::min(p[0].y, p[3].y), std::abs(w), std::abs(h)};
        int flip = (w < 0 ? SDL_FLIP_HORIZONTAL : 0) | (h < 0 ? SDL_FLIP_VERTICAL : 0);
        if (software_ && flip == 0 && blend == BlendMode::Alpha && s.w == 1 && s.h == 1 && texture.isOpaque()) {
            fillWithPixel(texture, s, d, tint);
            return;
        }
        // Whole pixels as the software renderer takes them (cut, not rounded), so that a
        // copy stretched here lands where the renderer's own stretching would put it.
        int dw = int(d.w), dh = int(d.h);
        SDL_Texture* once = nullptr;
        if (software_ && flip == 0 && (dw != s.w || dh != s.h) && dw > 0 && dh > 0 && dw * dh <= 4096 * 4096) {
            SDL_Texture* pre = dw * dh >= 32 * 32 ? scaled(texture, s, dw, dh) : nullptr;
            if (!pre && size_t(dw) * size_t(dh) * 4 <= scratchBytes) pre = stretchedInScratch(texture, s, dw, dh);
            if (!pre && crossesClip(d)) pre = once = stretched(texture, s, dw, dh);
            if (pre) {
                tex = pre;
                s = {0, 0, dw, dh};
                d = {float(int(d.x)), float(int(d.y)), float(dw), float(dh)};
            }
        }
        bool plain = byte(tint.r) == 255 && byte(tint.g) == 255 && byte(tint.b) == 255 && byte(tint.a) == 255;
        if (software_ && flip == 0 && mode == SDL_BLENDMODE_BLEND && plain && blendOntoWindow(tex, s, d)) {
            if (once) SDL_DestroyTexture(once);
            return;
        }
        SDL_SetTextureBlendMode(tex, mode);
        SDL_SetTextureColorMod(tex, byte(tint.r), byte(tint.g), byte(tint.b));
        SDL_SetTextureAlphaMod(tex, byte(tint.a));
        if (flip == 0) SDL_RenderCopyF(renderer_, tex, &s, &d);
        else SDL_RenderCopyExF(renderer_, tex, &s, &d, 0, nullptr, SDL_RendererFlip(flip));
        // Drawn before it goes (SDL flushes what uses a texture it destroys).
        if (once) SDL_DestroyTexture(once);
        return;
    }
    SDL_SetTextureBlendMode(tex, sdlBlend(blend));
    float tw = float(texture.width()), th = float(texture.height());
    float u0 = src.x / tw, v0 = src.y / th, u1 = (src.x + src.width) / tw, v1 = (src.y + src.height) / th;
    SDL_Color white{255, 255, 255, 255};
    SDL_Vertex v[4] = {{{p[0].x, p[0].y}, white, {u0, v0}},
                       {{p[1].x, p[1].y}, white, {u1, v0}},
                       {{p[2].x, p[2].y}, white, {u1, v1}},
                       {{p[3].x, p[3].y}, white, {u0, v1}}};
    for (auto& vert : v) vert.color = sdlColor(tint);
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_RenderGeometry(renderer_, tex, v, 4, idx, 6);
}

// A picture blended unmodulated onto the window at its own size lands where the
// renderer's blit would put it (position and size cut to whole pixels, then clipped to
// the picture, the clip and the window), with the same bytes, but several pixels at a
// time. False when the renderer must draw it: another target, format or kind of texture.
bool SdlRenderDevice::blendOntoWindow(SDL_Texture* tex, SDL_Rect s, const SDL_FRect& d) {
    SDL_Rect to{int(d.x), int(d.y), int(d.w), int(d.h)};
    if (to.w != s.w || to.h != s.h || SDL_GetRenderTarget(renderer_)) return false;
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    SDL_Surface* screen = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!screen || screen->format->BytesPerPixel != 4 || screen->format->Rmask != 0xFF0000u ||
        screen->format->Gmask != 0xFF00u || screen->format->Bmask != 0xFFu)
        return false;
    uint32_t format = 0;
    int access = 0, tw = 0, th = 0;
    SDL_QueryTexture(tex, &format, &access, &tw, &th);
    if (format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING) return false;
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer_, &viewport);
    if (viewport.x != 0 || viewport.y != 0) return false;
    // The picture's part that exists, and where it lands.
    SDL_Rect part = s, picture{0, 0, tw, th};
    if (!SDL_IntersectRect(&part, &picture, &part)) return true;
    to.x += part.x - s.x;
    to.y += part.y - s.y;
    to.w = part.w;
    to.h = part.h;
    SDL_Rect bounds, shown;
    if (!drawable(screen->w, screen->h, bounds) || !SDL_IntersectRect(&to, &bounds, &shown)) return true;
    part.x += shown.x - to.x;
    part.y += shown.y - to.y;
    void* pixels = nullptr;
    int pitch = 0;
    // Locking draws what is queued with this texture; the flush draws the rest first.
    if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) return false;
    SDL_UnlockTexture(tex);
    SDL_RenderFlush(renderer_);
    for (int y = 0; y < shown.h; ++y) {
        auto* row = static_cast<uint8_t*>(screen->pixels) + size_t(shown.y + y) * size_t(screen->pitch) + size_t(shown.x) * 4;
        auto* from = static_cast<const uint8_t*>(pixels) + size_t(part.y + y) * size_t(pitch) + size_t(part.x) * 4;
        blendPixels(reinterpret_cast<uint32_t*>(row), reinterpret_cast<const uint32_t*>(from), shown.w);
    }
    return true;
}

void SdlRenderDevice::drawTriangles(const Texture* texture, const std::vector<Vertex>& vertices,
                                    const std::vector<int>& indices, BlendMode blend) {
    if (vertices.empty()) return;
    SDL_Texture* tex = texture ? upload(*texture) : nullptr;
    if (texture && !tex) return;
    std::vector<SDL_Vertex> v(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i)
        v[i] = {{vertices[i].position.x, vertices[i].position.y}, sdlColor(vertices[i].color), {vertices[i].uv.x, vertices[i].uv.y}};
    if (tex) {
        SDL_SetTextureBlendMode(tex, sdlBlend(blend));
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(blend));
    }
    SDL_RenderGeometry(renderer_, tex, v.data(), int(v.size()), indices.empty() ? nullptr : indices.data(), int(indices.size()));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

std::shared_ptr<Texture> SdlRenderDevice::readPixels() {
    int w = width(), h = height();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
        Console::logError(std::string("The picture couldn't be read back: ") + SDL_GetError());
        SDL_FreeSurface(s);
        return nullptr;
    }
    // What is on the screen is opaque, whatever the backbuffer's alpha says.
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) row[x] |= 0xFF000000u;
    }
    return Texture::fromSurface(s, "screen");
}

void SdlRenderDevice::present() {
    SDL_RenderPresent(renderer_);
    afterPresent();
}

void SdlRenderDevice::presentRegions(const std::vector<Rect>& pixels) {
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    if (!software_ || !window) {
        present();
        return;
    }
    // The software renderer draws into the window's surface: only the changed parts go
    // out to the display.
    SDL_RenderFlush(renderer_);
    std::vector<SDL_Rect> rects;
    rects.reserve(pixels.size());
    for (const Rect& r : pixels)
        rects.push_back({int(std::floor(r.x)), int(std::floor(r.y)), int(std::ceil(r.xMax()) - std::floor(r.x)),
                         int(std::ceil(r.yMax()) - std::floor(r.y))});
    if (!rects.empty()) SDL_UpdateWindowSurfaceRects(window, rects.data(), int(rects.size()));
    afterPresent();
}

void SdlRenderDevice::afterPresent() {
    ++presents_;
    // Copies not drawn for ten seconds' worth of presents go (a still screen presents
    // nothing, so the next wave still finds them), and sizes asked for once are
    // forgotten after a few seconds' worth.
    if (presents_ % 60 == 0) {
        std::erase_if(scaled_, [this](auto& kv) {
            if (kv.second.lastUsed + keptFor >= presents_) return false;
            release(kv.first, kv.second);
            return true;
        });
        std::erase_if(asked_, [this](const auto& kv) { return kv.second + askedFor < presents_; });
    }
}

bool SdlRenderDevice::beginBackdrop() {
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    if (!software_ || !window) return false;
    int w = width(), h = height();
    if (backdrop_ && (backdropW_ != w || backdropH_ != h)) dropBackdrop();
    if (!backdrop_) {
        // The window's own format: copying from it is a plain copy of rows, and what is
        // blended into it comes out as it would on the window.
        SDL_Surface* screen = SDL_GetWindowSurface(window);
        uint32_t format = screen ? screen->format->format : uint32_t(SDL_PIXELFORMAT_RGB888);
        backdrop_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!backdrop_) return false;
        SDL_SetTextureBlendMode(backdrop_, SDL_BLENDMODE_NONE);
        backdropW_ = w;
        backdropH_ = h;
    }
    if (SDL_SetRenderTarget(renderer_, backdrop_) != 0) {
        dropBackdrop();
        return false;
    }
    return true;
}

void SdlRenderDevice::endBackdrop() {
    SDL_SetRenderTarget(renderer_, nullptr);
    clipped_ = false;
}

// Read straight into the window's pixels: rows of the same format are copied with the C
// library's copy, where SDL's own same-format blit copies eight bytes at a time.
void SdlRenderDevice::drawBackdrop(const Rect& r) {
    if (!backdrop_) return;
    SDL_Surface* screen = SDL_GetWindowSurface(SDL_RenderGetWindow(renderer_));
    SDL_Rect area{int(std::floor(r.x)), int(std::floor(r.y)), int(std::ceil(r.xMax()) - std::floor(r.x)),
                  int(std::ceil(r.yMax()) - std::floor(r.y))};
    SDL_Rect bounds;
    bool any = drawable(backdropW_, backdropH_, bounds);
    if (!screen || screen->w != backdropW_ || screen->h != backdropH_ || screen->format->BytesPerPixel != 4) {
        SDL_RenderCopy(renderer_, backdrop_, &area, &area);
        return;
    }
    if (!any || !SDL_IntersectRect(&area, &bounds, &area)) return;
    // Switching the target draws what is queued first.
    SDL_SetRenderTarget(renderer_, backdrop_);
    auto* at = static_cast<uint8_t*>(screen->pixels) + size_t(area.y) * size_t(screen->pitch) + size_t(area.x) * 4;
    SDL_RenderReadPixels(renderer_, &area, screen->format->format, at, screen->pitch);
    SDL_SetRenderTarget(renderer_, nullptr);
}

void SdlRenderDevice::dropBackdrop() {
    if (backdrop_) SDL_DestroyTexture(backdrop_);
    backdrop_ = nullptr;
    backdropW_ = backdropH_ = 0;
}

}  // namespace engine
