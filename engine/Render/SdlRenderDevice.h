#pragma once
#include <unordered_map>

#include "engine/Render/RenderDevice.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

// The drawing backend over SDL_Renderer: accelerated where there is a GPU, the software
// renderer otherwise (and always when headless).
class SdlRenderDevice : public RenderDevice {
public:
    // Takes ownership of the renderer.
    explicit SdlRenderDevice(SDL_Renderer* renderer);
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    int width() const override;
    int height() const override;
    std::string name() const override;

    void clear(Color color) override;
    void setClip(const Rect* pixels) override;
    void fillRect(const Rect& pixels, Color color) override;
    void drawQuad(const Texture& texture, const Rect& src, const Vector2 (&corners)[4], Color tint, BlendMode blend) override;
    void drawTriangles(const Texture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                       BlendMode blend) override;
    std::shared_ptr<Texture> readPixels() override;
    void present() override;

    SDL_Renderer* sdl() const { return renderer_; }
    size_t uploadedTextures() const { return textures_.size(); }

private:
    struct Uploaded {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        int w = 0, h = 0;
    };
    // The software renderer scales pictures slowly: each picture drawn at another size
    // is kept scaled to that size while it is drawn so.
    struct Scaled {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        uint64_t lastUsed = 0;
    };
    struct ScaledKey {
        uint64_t id;
        int x, y, w, h, dw, dh;
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledKeyHash {
        size_t operator()(const ScaledKey& k) const;
    };
    SDL_Texture* upload(const Texture& t);
    SDL_Texture* scaled(const Texture& t, const SDL_Rect& src, int dw, int dh);
    void dropScaled(uint64_t id);
    static void onTextureReleased(void* self, uint64_t id);

    SDL_Renderer* renderer_;
    bool software_ = false;
    uint64_t presents_ = 0;
    std::unordered_map<uint64_t, Uploaded> textures_;
    std::unordered_map<ScaledKey, Scaled, ScaledKeyHash> scaled_;
};

}  // namespace engine
