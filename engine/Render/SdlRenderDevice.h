#pragma once
#include <unordered_map>
#include <vector>

#include "engine/Render/RenderDevice.h"

struct SDL_FRect;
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
    bool keepsPicture() const override { return software_; }
    bool drawsWholePixels() const override { return software_; }
    void presentRegions(const std::vector<Rect>& pixels) override;
    bool beginBackdrop() override;
    void endBackdrop() override;
    void drawBackdrop(const Rect& pixels) override;
    void dropBackdrop() override;
    void dropPassingCopies() override;
    bool hasBackdrop() const { return backdrop_ != nullptr; }

    SDL_Renderer* sdl() const { return renderer_; }
    size_t uploadedTextures() const { return textures_.size(); }
    // Scaled copies kept, the bytes they hold (at most `scaledBudget`), and how many
    // were made within the budget so far.
    size_t scaledCopies() const { return scaled_.size(); }
    size_t scaledBytes() const { return scaledBytes_; }
    uint64_t copiesMade() const { return copiesMade_; }
    static constexpr size_t scaledBudget = 32u << 20;
    // Copies of sizes beyond a full budget, for the next few frames only.
    static constexpr size_t passingBudget = 4u << 20;
    size_t passingBytes() const { return passingBytes_; }
    // Presents a copy stays undrawn before it goes, that a size asked for once is
    // remembered, and within which a copy counts as drawn lately (a few seconds' worth).
    static constexpr uint64_t keptFor = 600, askedFor = 300, drawnLately = 240;

private:
    struct Uploaded {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        int w = 0, h = 0;
        // On the software renderer the texture works on this device's pixels.
        Texture* lentTo = nullptr;
    };
    // The software renderer scales pictures slowly: a picture drawn at the same other
    // size on two presents (not the same one) a few seconds apart at most is kept scaled
    // to that size, within a byte budget, the least recently drawn going first.
    struct Scaled {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        uint64_t lastUsed = 0;
        size_t bytes = 0;
        bool passing = false;  // held in the passing room, outside the budget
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
    SDL_Texture* lend(Texture& t);
    SDL_Texture* scaled(const Texture& t, const SDL_Rect& src, int dw, int dh);
    SDL_Texture* stretched(const Texture& t, const SDL_Rect& src, int dw, int dh);
    SDL_Texture* stretchedInScratch(const Texture& t, const SDL_Rect& src, int dw, int dh);
    bool crossesClip(const SDL_FRect& d) const;
    bool drawable(int w, int h, SDL_Rect& bounds) const;
    bool blendOntoWindow(SDL_Texture* tex, SDL_Rect src, const SDL_FRect& d);
    void fillWithPixel(const Texture& t, const SDL_Rect& src, const SDL_FRect& d, Color tint);
    using ScaledMap = std::unordered_map<ScaledKey, Scaled, ScaledKeyHash>;
    bool makeRoom(size_t bytes);
    bool makePassingRoom(size_t bytes);
    ScaledMap::iterator oldestCopy(bool passing);
    void release(const ScaledKey& key, const Scaled& copy);
    void dropScaled(uint64_t id);
    void afterPresent();
    static void onTextureReleased(void* self, uint64_t id);

    SDL_Renderer* renderer_;
    bool software_ = false;
    uint64_t presents_ = 0;
    bool clipped_ = false;
    int clip_[4] = {0, 0, 0, 0};
    std::unordered_map<uint64_t, Uploaded> textures_;
    ScaledMap scaled_;
    // The present on which each picture and size was last asked for.
    std::unordered_map<ScaledKey, uint64_t, ScaledKeyHash> asked_;
    size_t scaledBytes_ = 0;
    uint64_t copiesMade_ = 0;
    size_t passingBytes_ = 0;
    std::vector<ScaledKey> passingKeys_;
    // While full, the present before which no kept copy may go.
    uint64_t noRoomBefore_ = 0;
    // Sizes drawn once are stretched here (pictures up to `scratchBytes`).
    static constexpr size_t scratchBytes = 1u << 20;
    SDL_Texture* scratch_ = nullptr;
    int scratchW_ = 0, scratchH_ = 0;
    // The still layers of the picture, in the window's format (see RenderDevice).
    SDL_Texture* backdrop_ = nullptr;
    int backdropW_ = 0, backdropH_ = 0;
};

}  // namespace engine
