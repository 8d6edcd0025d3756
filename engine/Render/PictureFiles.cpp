/*
 * Turns image files, SVG documents and emoji into SDL surfaces. Both file loaders learn the
 * picture's size first and check it with fitsPictureLimits before they allocate its pixels. The
 * SVG path then draws through cairo and converts the result for SDL, while the emoji path renders
 * text with a font from FontLibrary. A returned surface belongs to the caller, and error is left
 * untouched on success.
 */
#include "engine/Render/PictureFiles.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>

#include "engine/Render/FontLibrary.h"

namespace engine::PictureFiles {

std::filesystem::path emojiFontFile() { return "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"; }

namespace {
// Takes doubles so that a size too big for an int can still be named in a message.
std::string sizeText(double width, double height) {
    char size[64];
    std::snprintf(size, sizeof size, "%.0f x %.0f pixels", width, height);
    return size;
}
}  // namespace

// Sides and area are both bounded: 8192 x 2048 has exactly the largest area and passes, while 8192
// x 8192 has allowed sides but four times that area.
bool fitsPictureLimits(double width, double height) {
    return width <= maxPictureSide && height <= maxPictureSide && width * height <= maxPicturePixels;
}

SDL_Surface* decodeImage(const std::filesystem::path& file, std::string& error) {
    // The header alone says how many pixels the decoder would allocate.
    int width = 0, height = 0;
    // A format gdk-pixbuf doesn't recognise ends here, even if SDL_image could load it.
    if (!gdk_pixbuf_get_file_info(file.c_str(), &width, &height)) {
        error = "not a picture file whose size can be read";
        return nullptr;
    }
    if (!fitsPictureLimits(width, height)) {
        error = "the picture is too large (" + sizeText(width, height) + ")";
        return nullptr;
    }
    static std::once_flag once;
    // Runs once even when several threads arrive together.
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
    SDL_Surface* s = IMG_Load(file.c_str());
    if (!s) error = IMG_GetError();
    return s;
}

SDL_Surface* rasterizeSvg(const std::filesystem::path& file, float scale, std::string& error) {
    GError* gerr = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &gerr);
    if (!handle) {
        error = gerr ? gerr->message : "unreadable SVG";
        if (gerr) g_error_free(gerr);
        return nullptr;
    }
    // Has to come before the size is asked for: physical lengths become pixels at this resolution,
    // so 1in gives 96.
    rsvg_handle_set_dpi(handle, 96);
    double w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w <= 0 || h <= 0) {
        // No absolute size: fall back to the view box.
        gboolean hasViewBox = false;
        RsvgRectangle viewBox{};
        rsvg_handle_get_intrinsic_dimensions(handle, nullptr, nullptr, nullptr, nullptr, &hasViewBox, &viewBox);
        // One view box unit counts as one pixel. Without a view box the zeros are refused below.
        w = hasViewBox ? viewBox.width : 0;
        h = hasViewBox ? viewBox.height : 0;
    }
    if (w <= 0 || h <= 0) {
        g_object_unref(handle);
        error = "the SVG has no size";
        return nullptr;
    }
    // The size stays a double until the limits are checked, so a huge one is refused before it
    // reaches an int.
    double sw = std::round(w * scale), sh = std::round(h * scale);
    if (!fitsPictureLimits(sw, sh)) {
        g_object_unref(handle);
        error = "the SVG is too large to draw (" + sizeText(sw, sh) + ")";
        return nullptr;
    }
    // A side that rounds to 0, such as 0.3, still gets one pixel.
    int pw = std::max(1, int(sw)), ph = std::max(1, int(sh));
    cairo_surface_t* cs = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    cairo_t* cr = cairo_create(cs);
    RsvgRectangle viewport{0, 0, double(pw), double(ph)};
    bool ok = rsvg_handle_render_document(handle, cr, &viewport, &gerr);
    // The context and the handle are finished with whether or not drawing worked; the surface
    // lives on until its pixels are copied.
    cairo_destroy(cr);
    g_object_unref(handle);
    if (!ok) {
        error = gerr ? gerr->message : "the SVG couldn't be drawn";
        if (gerr) g_error_free(gerr);
        cairo_surface_destroy(cs);
        return nullptr;
    }
    // Cairo requires a flush before the pixels are read directly.
    cairo_surface_flush(cs);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) {
        error = SDL_GetError();
        cairo_surface_destroy(cs);
        return nullptr;
    }
    const unsigned char* src = cairo_image_surface_get_data(cs);
    int srcPitch = cairo_image_surface_get_stride(cs);
    for (int y = 0; y < ph; ++y) {
        // Each surface has its own pitch, which may exceed pw * 4 bytes. Both formats pack ARGB
        // into a native 32-bit word, so the same shifts serve both.
        auto* in = reinterpret_cast<const uint32_t*>(src + y * srcPitch);
        auto* o = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < pw; ++x) {
            // Cairo keeps premultiplied alpha; SDL blends straight alpha.
            uint32_t p = in[x];
            uint32_t a = p >> 24;
            if (a == 0) {
                o[x] = 0;
                continue;
            }
            // Divides alpha back out, rounding to nearest: a stored 64 at alpha 128 gives (64 *
            // 255 + 64) / 128 = 128. The min catches a channel larger than its alpha.
            auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
            o[x] = a << 24 | un((p >> 16) & 255) << 16 | un((p >> 8) & 255) << 8 | un(p & 255);
        }
    }
    cairo_surface_destroy(cs);
    return out;
}

SDL_Surface* renderEmoji(const std::string& utf8, std::string& error) {
    TTF_Font* font = FontLibrary::open(emojiFontFile(), emojiFontSize);
    if (!font) {
        error = "the emoji font " + emojiFontFile().string() + " couldn't be opened";
        return nullptr;
    }
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    // Read at once, since a later SDL call may replace the message.
    if (!s) error = TTF_GetError();
    return s;
}

}  // namespace engine::PictureFiles
