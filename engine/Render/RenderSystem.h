#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Core/Subsystem.h"
#include "engine/Render/DrawList.h"

namespace engine {

class Camera;
class Renderer;
class RenderDevice;
class Texture;

// Draws the world once per frame: every camera in depth order (the screen cleared
// black, each viewport filled with its camera's background), in each the active
// renderers by sorting layer and order, then the screen-space renderers. A frame that
// would look exactly like the one on screen is neither drawn nor presented; on a device
// that keeps its picture only the regions that changed are drawn and presented.
class RenderSystem : public Subsystem {
public:
    explicit RenderSystem(RenderDevice& device) : device_(device) {}

    static RenderSystem* instance();  // the current world's, if it has one

    void render() override;
    // Busy while a screenshot waits or the screen must be drawn again.
    double idleFor() const override;

    // Writes a PNG of the frame with that number (World clock frame count), of the first
    // frame at `time` seconds or later, or (neither given) of the next frame drawn.
    // Requests add up; those due in the same frame get the same picture.
    void requestScreenshot(std::filesystem::path file, std::optional<uint64_t> frame = std::nullopt,
                           std::optional<double> time = std::nullopt);
    bool screenshotPending() const { return !shots_.empty(); }
    // How many screenshots have been written.
    int screenshotsTaken() const { return taken_; }
    // Draws the current state at once and returns its pixels (tests, screenshots).
    std::shared_ptr<Texture> capture();
    // The next frame is drawn even if nothing changed (window exposed, resized).
    void invalidate() { invalid_ = true; }

    // The screen stands still for a while: the copy of its still layers goes (a
    // screen's worth of pixels) and is made again by the next change, and so do the
    // device's copies kept only for the next few frames.
    void releaseWhileStill();

    // Off: draw and present every frame.
    void setDrawOnlyOnChange(bool on) { onlyOnChange_ = on; }

    uint64_t framesDrawn() const { return drawn_; }
    // Nothing but black is on the screen yet: no camera has drawn anything.
    bool showsNothing() const;
    // The output pixels the last drawn frame drew (the whole screen unless only parts
    // of a kept picture changed).
    const std::vector<Rect>& lastRegions() const { return lastRegions_; }
    uint64_t framesSkipped() const { return skipped_; }
    RenderDevice& device() { return device_; }

    // Renderers of the current world in drawing order, for one camera.
    static std::vector<Renderer*> sortedRenderers(bool screenSpace);

    // Writes a picture (of a screenshot) as PNG; false and an error line on failure.
    static bool writePng(const Texture& picture, const std::filesystem::path& file);

private:
    void record(DrawList& list);
    size_t unchangedHead() const;
    size_t stillPrefix(bool nothingToDraw);

    RenderDevice& device_;
    DrawList list_;
    // What is on the screen now, for finding what the next frame changes.
    DrawList shown_;
    std::vector<Rect> lastRegions_;
    int lastWidth_ = 0, lastHeight_ = 0;
    uint64_t lastFingerprint_ = 0;
    bool invalid_ = true;
    // How many items the device's backdrop holds drawn (0: none) and their hash; how
    // many items the last drawn frame shared with the one before it.
    size_t backdropItems_ = 0;
    uint64_t backdropHash_ = 0;
    size_t unchangedBefore_ = 0;
    // The fewest items a drawn frame shared with the one before, over the last frames.
    size_t lowestHead_ = SIZE_MAX;
    int headFrames_ = 0;
    bool onlyOnChange_ = true;
    uint64_t drawn_ = 0, skipped_ = 0;
    struct ScreenshotRequest {
        std::filesystem::path file;
        std::optional<uint64_t> frame;
        std::optional<double> time;
        bool due() const;
    };
    bool screenshotDue() const;
    void writeDueScreenshots();
    std::vector<ScreenshotRequest> shots_;
    int taken_ = 0;
};

}  // namespace engine
