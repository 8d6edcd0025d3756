/*
 * Turns the command line into a LaunchOptions value in one pass, then checks the screenshot
 * options against one another. A problem is reported through the error text, not by an exception:
 * the pass stops at the first one, and the fields read before it stay set. Arguments it doesn't
 * know are no error but go to extra in their order, for the application to read. The usage text is
 * written by hand apart from the parsing, so a new option needs a change in both.
 */
#include "engine/Platform/LaunchOptions.h"

#include <cstdlib>

namespace engine {

namespace {
// Accepts text only when strtol consumes all of it: "12" passes, "12x" stops at the x and is
// refused. The empty string needs its own test, because strtol then leaves end on the terminating
// zero and returns 0, which would pass with a min of 0. `out` changes only on success.
bool wholeNumber(const std::string& s, long& out, long min) {
    char* end = nullptr;
    long n = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || !end || *end || n < min) return false;
    out = n;
    return true;
}
}  // namespace

LaunchOptions LaunchOptions::parse(const std::vector<std::string>& args) {
    LaunchOptions o;
    auto value = [&](size_t& i, const std::string& flag) -> std::optional<std::string> {
        if (i + 1 >= args.size()) {
            o.error = flag + " needs a value";
            return std::nullopt;
        }
        // Moving the loop's own index keeps the value from being read as an option next. Whatever
        // follows is taken as it is, so "--scene --headless" asks for a scene called "--headless".
        return args[++i];
    };
    for (size_t i = 1; i < args.size() && o.error.empty(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") o.headless = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--windowed") o.fullscreen = false;
        else if (a == "--frames" || a == "--screenshot-frame") {
            if (auto v = value(i, a)) {
                long n = 0;
                // A limit of 0 frames is valid and ends the run before its first step, while
                // screenshot frames count from 1.
                if (!wholeNumber(*v, n, a == "--frames" ? 0 : 1))
                    o.error = a + " needs a whole number" + (a == "--frames" ? "" : " from 1") + ", not '" + *v + "'";
                else if (a == "--frames") o.frames = n;
                else o.screenshotFrame = n;
            }
        } else if (a == "--screenshot-time") {
            if (auto v = value(i, a)) {
                char* end = nullptr;
                double t = std::strtod(v->c_str(), &end);
                if (v->empty() || !end || *end || t < 0) o.error = "--screenshot-time needs seconds, not '" + *v + "'";
                else o.screenshotTime = t;
            }
        } else if (a == "--size") {
            if (auto v = value(i, a)) {
                size_t x = v->find('x');
                long w = 0, h = 0;
                // "1280x720" splits at index 4 into "1280" and "720"; a second x would stay in the
                // height and fail there. The test for a missing x must come first, and the upper
                // bound keeps both casts to int exact.
                if (x == std::string::npos || !wholeNumber(v->substr(0, x), w, 1) || !wholeNumber(v->substr(x + 1), h, 1) ||
                    w > 16384 || h > 16384)
                    o.error = "--size needs WIDTHxHEIGHT (for example 1280x720), not '" + *v + "'";
                else o.size = std::make_pair(int(w), int(h));
            }
        } else if (a == "--renderer") {
            if (auto v = value(i, a)) {
                if (*v != "auto" && *v != "gpu" && *v != "software")
                    o.error = "--renderer needs auto, gpu or software, not '" + *v + "'";
                else o.renderer = *v;
            }
        } else if (a == "--screenshot") {
            if (auto v = value(i, a)) o.screenshot = *v;
        } else if (a == "--script") {
            if (auto v = value(i, a)) o.script = *v;
        } else if (a == "--scene") {
            if (auto v = value(i, a)) o.scene = *v;
        } else if (a == "--data-dir") {
            if (auto v = value(i, a)) o.dataDir = *v;
        } else if (a == "--content") {
            if (auto v = value(i, a)) o.contentDir = *v;
        } else o.extra.push_back(a);
    }
    // Checked after the loop because the options may come in any order.
    if (o.error.empty() && o.screenshot.empty() && (o.screenshotFrame || o.screenshotTime))
        o.error = "--screenshot-frame and --screenshot-time need --screenshot PATH";
    if (o.error.empty() && o.screenshotFrame && o.screenshotTime)
        o.error = "--screenshot-frame and --screenshot-time can't both be given";
    return o;
}

std::string LaunchOptions::usage(const std::string& program) {
    return "Usage: " + program + " [options]\n"
           "  --headless             run without a display (offscreen drawing, no sound device)\n"
           "  --fullscreen           fill the screen\n"
           "  --windowed             run in a window\n"
           "  --size WxH             window (or headless picture) size in pixels, e.g. 1280x720\n"
           "  --renderer R           auto (default), gpu or software\n"
           "  --frames N             stop after N frames\n"
           "  --screenshot PATH      write a PNG of one frame (then stop, unless --frames is given)\n"
           "  --screenshot-frame N   ... of frame N (default 1)\n"
           "  --screenshot-time S    ... of the first frame at S seconds or later\n"
           "  --script FILE          play the taps, drags and keys of an input script\n"
           "  --scene NAME           start in scene NAME instead of the product's first scene\n"
           "  --data-dir DIR         keep settings, saves and logs in DIR\n"
           "  --content DIR          read the volume's content from DIR\n"
           "  --version              print the version and exit\n"
           "  --help                 print this help and exit\n";
}

}  // namespace engine
