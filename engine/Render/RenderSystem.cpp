/*
 * Draws the world through its cameras and saves work while the picture stands still. render
 * records a frame into list_ and compares its fingerprint with that of the last drawn frame; then
 * it skips the frame, redraws the changed regions or draws everything. After drawing, list_
 * becomes shown_, the base for the next comparison. The backdrop fields track how many leading
 * items the device already holds drawn, and invalid_ forces a full redraw. Queued screenshots are
 * read back between drawing and presenting.
 */
#include "engine/Render/RenderSystem.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <limits>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Scene/Scene.h"
#include "engine/Core/World.h"
#include "engine/Platform/Console.h"
#include "engine/Render/Camera.h"
#include "engine/Render/DirtyRegions.h"
#include "engine/Render/DrawContext.h"
#include "engine/Render/RenderDevice.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/TextDrawing.h"
#include "engine/Render/Texture.h"

namespace engine {

RenderSystem* RenderSystem::instance() { return World::exists() ? World::current().subsystem<RenderSystem>() : nullptr; }

namespace {
// What a frame draws, found in one walk of the hierarchy in hierarchy order: the active
// cameras and renderers (an inactive object hides its whole subtree).
struct Drawables {
    std::vector<Camera*> cameras;
    std::vector<Renderer*> world, screen;

    void collect(const GameObject& o) {
        if (!o.activeSelf()) return;
        for (const auto& c : o.components()) {
            if (!c->enabled() || c->isDestroying()) continue;
            // The role tag stands in for a dynamic cast, so the static casts below rely on each
            // class reporting its own role.
            if (c->drawRole() == Renderer::drawRole) {
                auto* r = static_cast<Renderer*>(c.get());
                (r->drawsInScreenSpace() ? screen : world).push_back(r);
            } else if (c->drawRole() == Camera::drawRole) {
                cameras.push_back(static_cast<Camera*>(c.get()));
            }
        }
        // Parents come before their children, which gives the order that the stable sorts keep for
        // ties.
        for (const Transform* child : o.transform().children()) collect(child->gameObject());
    }
    void collect(const World& w) {
        for (Scene* s : w.loadedScenes())
            for (GameObject* root : s->rootObjects()) collect(*root);
    }
};

// Sorting layer, then order in it, then farther (larger z) first, then hierarchy order.
void sortForDrawing(std::vector<Renderer*>& all) {
    struct Key {
        int layer, order;
        float z;
    };
    // Keys are read once per renderer instead of in each comparison.
    std::vector<std::pair<Key, Renderer*>> keyed;
    keyed.reserve(all.size());
    for (Renderer* r : all) keyed.push_back({{r->sortingLayerIndex(), r->sortingOrder, r->transform().position().z}, r});
    // With equal layer and order, z = 5 is drawn before z = 1, so the nearer one covers it.
    // Stability matters for full ties.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first.layer != b.first.layer) return a.first.layer < b.first.layer;
        if (a.first.order != b.first.order) return a.first.order < b.first.order;
        return a.first.z > b.first.z;
    });
    for (size_t i = 0; i < keyed.size(); ++i) all[i] = keyed[i].second;
}
}  // namespace

std::vector<Renderer*> RenderSystem::sortedRenderers(bool screenSpace) {
    if (!World::exists()) return {};
    Drawables found;
    found.collect(World::current());
    std::vector<Renderer*>& all = screenSpace ? found.screen : found.world;
    sortForDrawing(all);
    // all is a reference into found, so without the move the vector would be copied.
    return std::move(all);
}

void RenderSystem::record(DrawList& list) {
    list.reset();
    list.setWholePixels(device_.drawsWholePixels());
    int w = device_.width(), h = device_.height();
    // Shows wherever no camera's view reaches.
    list.clear(Color::black());
    Drawables found;
    found.collect(World::current());
    std::vector<Camera*>& cameras = found.cameras;
    // Cameras with a higher depth draw later and so cover the lower ones where their views
    // overlap.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    sortForDrawing(found.world);
    for (Camera* cam : cameras) {
        Rect view = cam->outputRect(w, h);
        list.setClip(view);
        if (cam->clearBackground) list.fill(view, cam->backgroundColor);
        DrawContext ctx(list, cam->worldToOutputPixels(w, h), view, w, h);
        // The world list is sorted once and handed whole to each camera; the clip set above limits
        // what shows.
        for (Renderer* r : found.world) r->draw(ctx);
        list.clearClip();
    }
    if (!found.screen.empty()) {
        sortForDrawing(found.screen);
        // Screen pixels from the bottom-left corner, like the pointer.
        DrawContext ctx(list, Affine2D{1, 0, 0, -1, 0, float(h)}, {0, 0, float(w), float(h)}, w, h);
        // Drawn after the cameras and without a clip, so screen-space renderers lie on top. The
        // matrix flips y: at height 1080, y = 0 goes to 1080 and y = 1080 to 0.
        for (Renderer* r : found.screen) r->draw(ctx);
    }
}

void RenderSystem::render() {
    record(list_);
    uint64_t fp = list_.fingerprint();
    bool shoot = screenshotDue();
    // A due screenshot forces a drawn frame even without a change, because readPixels copies what
    // was drawn since the last present.
    bool wanted = !onlyOnChange_ || invalid_ || fp != lastFingerprint_ || shoot;
    TextDrawing::trimCache();
    if (!wanted) {
        ++skipped_;
        return;
    }
    int w = device_.width(), h = device_.height();
    // A picture that stays on the target is drawn again only where it changed.
    bool partial = device_.keepsPicture() && onlyOnChange_ && !invalid_ && w == lastWidth_ && h == lastHeight_;
    if (partial) {
        // shown_ must still describe what is on the target, which is why the lists are swapped
        // only after drawing.
        std::vector<Rect> regions = DirtyRegions::between(shown_, list_, w, h);
        // Called even when no region changed, because it also keeps the history of unchanged
        // items.
        size_t still = stillPrefix(regions.empty());
        for (const Rect& r : regions) {
            if (still > 0) {
                device_.setClip(&r);
                device_.drawBackdrop(r);
            }
            // Items before still are already in the copied backdrop, so drawing resumes after
            // them.
            list_.execute(device_, &r, still);
        }
        // Has to come before presenting, here and in the full redraw.
        if (shoot) writeDueScreenshots();
        if (!regions.empty()) device_.presentRegions(regions);
        lastRegions_ = std::move(regions);
    } else {
        // A full redraw forgets the backdrop history. With unchangedBefore_ at 0 the next partial
        // frame can't build a backdrop; the one after it is the earliest that can.
        backdropItems_ = 0;
        unchangedBefore_ = 0;
        lowestHead_ = SIZE_MAX;
        list_.execute(device_);
        if (shoot) writeDueScreenshots();
        device_.present();
        lastRegions_ = {Rect{0, 0, float(w), float(h)}};
    }
    // Swapping hands the old list back to record, which resets it before use.
    std::swap(shown_, list_);
    lastFingerprint_ = fp;
    lastWidth_ = w;
    lastHeight_ = h;
    invalid_ = false;
    ++drawn_;
}

// Counts equal items from the front and stops at the first difference: if the third of five
// changed, the result is 2, even if the rest match.
size_t RenderSystem::unchangedHead() const {
    const auto& a = shown_.items();
    const auto& b = list_.items();
    size_t head = 0;
    while (head < a.size() && head < b.size() && a[head].hash == b[head].hash) ++head;
    return head;
}

// The items the next frame starts with that stood still over the last frames are kept
// drawn in the device's backdrop, so that a changed region is one copy of it and then
// only the items after them. It holds no item that changed in the last hundred or so
// drawn frames (pictures that move now and then, one after another, would otherwise
// have it drawn again each time the first of them moves). 0 when there is no backdrop.
size_t RenderSystem::stillPrefix(bool nothingToDraw) {
    // The backdrop is valid only while the list still begins with the very items drawn into it.
    if (backdropItems_ > 0 && (backdropItems_ > list_.size() || list_.prefixHash(backdropItems_) != backdropHash_))
        backdropItems_ = 0;
    size_t head = unchangedHead();
    // The lowest count is remembered for a window of frames: after 40, 12, 40 it stays 12, until
    // the window restarts from the current count.
    if (++headFrames_ > 120) {
        headFrames_ = 0;
        lowestHead_ = head;
    }
    lowestHead_ = std::min(lowestHead_, head);
    size_t still = std::min({head, unchangedBefore_, lowestHead_});
    unchangedBefore_ = head;
    // beginBackdrop is asked last, so the device switches target only when there is something to
    // build. An existing backdrop is not enlarged when more items come to rest; it stays until it
    // is dropped.
    if (backdropItems_ == 0 && !nothingToDraw && still >= 2 && device_.beginBackdrop()) {
        list_.execute(device_, nullptr, 0, still);
        device_.endBackdrop();
        backdropItems_ = still;
        backdropHash_ = list_.prefixHash(still);
    }
    return backdropItems_;
}

void RenderSystem::releaseWhileStill() {
    device_.dropPassingCopies();
    if (backdropItems_ == 0) return;
    device_.dropBackdrop();
    // The next partial frame with changed regions may build it again.
    backdropItems_ = 0;
}

// Judges the last drawn frame, where clears and clips alone don't count as content.
bool RenderSystem::showsNothing() const {
    using Kind = DrawList::Item::Kind;
    for (const DrawList::Item& i : shown_.items())
        if (i.kind == Kind::Fill || i.kind == Kind::Quad || i.kind == Kind::Triangles) return false;
    return true;
}

// Zero asks for a frame right away. Any queued screenshot does so too, even one not due yet, since
// its frame or time must be noticed when it comes.
double RenderSystem::idleFor() const {
    return invalid_ || !shots_.empty() ? 0 : std::numeric_limits<double>::infinity();
}

// Only queues the request; render writes the file when it falls due.
void RenderSystem::requestScreenshot(std::filesystem::path file, std::optional<uint64_t> frame, std::optional<double> time) {
    shots_.push_back({std::move(file), frame, time});
}

// A frame number takes precedence over a time, and a request with neither is due at once. The
// small tolerance absorbs rounding: ten steps of 0.1 add up to slightly less than 1.
bool RenderSystem::ScreenshotRequest::due() const {
    const Clock& clock = World::current().clock();
    if (frame) return clock.frameCount() >= *frame;
    if (time) return clock.time() + 1e-9 >= *time;
    return true;
}

bool RenderSystem::screenshotDue() const {
    return std::any_of(shots_.begin(), shots_.end(), [](const ScreenshotRequest& r) { return r.due(); });
}

void RenderSystem::writeDueScreenshots() {
    // One copy of the pixels serves all requests due in this frame.
    auto pixels = device_.readPixels();
    std::erase_if(shots_, [&](const ScreenshotRequest& r) {
        if (!r.due()) return false;
        if (pixels) writePng(*pixels, r.file);
        ++taken_;
        return true;
    });
}

// Records into a list of its own, so list_ and shown_ keep their contents. Nothing is presented
// here; the next render draws in full.
std::shared_ptr<Texture> RenderSystem::capture() {
    DrawList list;
    record(list);
    list.execute(device_);
    auto pixels = device_.readPixels();
    // What is on the screen now differs from what the fingerprint says.
    invalid_ = true;
    return pixels;
}

bool RenderSystem::writePng(const Texture& picture, const std::filesystem::path& file) {
    std::error_code ec;
    // A failure to create the folder isn't reported here; it shows up as a failed save below.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (IMG_SavePNG(picture.surface(), file.c_str()) != 0) {
        Console::logError("Screenshot " + file.string() + " couldn't be written: " + IMG_GetError());
        return false;
    }
    Console::log("Screenshot written to " + file.string());
    return true;
}

}  // namespace engine
