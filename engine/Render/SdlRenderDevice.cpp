#include "engine/Render/SdlRenderDevice.h"

#include <SDL.h>

#include <algorithm>

#include "engine/Platform/Console.h"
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
    for (auto& [id, u] : textures_) SDL_DestroyTexture(u.texture);
    for (auto& [k, s] : scaled_) SDL_DestroyTexture(s.texture);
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

SDL_Texture* SdlRenderDevice::upload(const Texture& t) {
    Uploaded& u = textures_[t.id()];
    if (u.texture && u.version == t.version()) return u.texture;
    if (u.texture && u.w == t.width() && u.h == t.height()) {
        SDL_UpdateTexture(u.texture, nullptr, t.surface()->pixels, t.surface()->pitch);
    } else {
        if (u.texture) SDL_DestroyTexture(u.texture);
        u.texture = SDL_CreateTextureFromSurface(renderer_, t.surface());
        if (!u.texture) {
            Console::logError("Texture '" + t.name() + "' couldn't be uploaded: " + SDL_GetError());
            textures_.erase(t.id());
            return nullptr;
        }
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

void SdlRenderDevice::dropScaled(uint64_t id) {
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (it->first.id == id) {
            SDL_DestroyTexture(it->second.texture);
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* SdlRenderDevice::scaled(const Texture& t, const SDL_Rect& src, int dw, int dh) {
    ScaledKey key{t.id(), src.x, src.y, src.w, src.h, dw, dh};
    Scaled& s = scaled_[key];
    s.lastUsed = presents_;
    if (s.texture && s.version == t.version()) return s.texture;
    if (s.texture) SDL_DestroyTexture(s.texture);
    s.texture = nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, dw, dh, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_Rect whole{0, 0, dw, dh};
    SDL_Rect from = src;
    // Linear stretching wants both sides in the same format and no blending.
    SDL_SetSurfaceBlendMode(t.surface(), SDL_BLENDMODE_NONE);
    SDL_SoftStretchLinear(t.surface(), &from, out, &whole);
    SDL_SetSurfaceBlendMode(t.surface(), SDL_BLENDMODE_BLEND);
    s.texture = SDL_CreateTextureFromSurface(renderer_, out);
    SDL_FreeSurface(out);
    s.version = t.version();
    return s.texture;
}

void SdlRenderDevice::clear(Color c) {
    SDL_SetRenderDrawColor(renderer_, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    SDL_RenderClear(renderer_);
}

void SdlRenderDevice::setClip(const Rect* r) {
    if (!r) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect clip{int(std::lround(r->x)), int(std::lround(r->y)), int(std::lround(r->width)), int(std::lround(r->height))};
    SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlRenderDevice::fillRect(const Rect& r, Color c) {
    SDL_SetRenderDrawBlendMode(renderer_, c.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    SDL_FRect f{r.x, r.y, r.width, r.height};
    SDL_RenderFillRectF(renderer_, &f);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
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
        int dw = int(std::lround(d.w)), dh = int(std::lround(d.h));
        if (software_ && flip == 0 && (dw != s.w || dh != s.h) && dw * dh >= 64 * 64 && dw * dh <= 4096 * 4096) {
            if (SDL_Texture* pre = scaled(texture, s, dw, dh)) {
                tex = pre;
                s = {0, 0, dw, dh};
                d = {std::round(d.x), std::round(d.y), float(dw), float(dh)};
            }
        }
        SDL_SetTextureBlendMode(tex, mode);
        SDL_SetTextureColorMod(tex, byte(tint.r), byte(tint.g), byte(tint.b));
        SDL_SetTextureAlphaMod(tex, byte(tint.a));
        if (flip == 0) SDL_RenderCopyF(renderer_, tex, &s, &d);
        else SDL_RenderCopyExF(renderer_, tex, &s, &d, 0, nullptr, SDL_RendererFlip(flip));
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
    // Scaled copies not drawn for a few seconds go.
    ++presents_;
    // Many sizes at once (a growing picture): keep only this frame's.
    uint64_t keep = scaled_.size() > 1000 ? 1 : 180;
    if (presents_ % 60 == 0 || keep == 1)
        std::erase_if(scaled_, [this, keep](auto& kv) {
            if (kv.second.lastUsed + keep >= presents_) return false;
            SDL_DestroyTexture(kv.second.texture);
            return true;
        });
}

}  // namespace engine
