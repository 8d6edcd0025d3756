#include "engine/Platform/LaunchOptions.h"

#include <cstdlib>

namespace engine {

LaunchOptions LaunchOptions::parse(const std::vector<std::string>& args) {
    LaunchOptions o;
    auto value = [&](size_t& i, const std::string& flag) -> std::optional<std::string> {
        if (i + 1 >= args.size()) {
            o.error = flag + " needs a value";
            return std::nullopt;
        }
        return args[++i];
    };
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") o.headless = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--frames") {
            if (auto v = value(i, a)) {
                char* end = nullptr;
                long n = std::strtol(v->c_str(), &end, 10);
                if (!end || *end || n < 0) o.error = "--frames needs a whole number, not '" + *v + "'";
                else o.frames = n;
            }
        } else if (a == "--scene") {
            if (auto v = value(i, a)) o.scene = *v;
        } else if (a == "--data-dir") {
            if (auto v = value(i, a)) o.dataDir = *v;
        } else if (a == "--content") {
            if (auto v = value(i, a)) o.contentDir = *v;
        } else o.extra.push_back(a);
    }
    return o;
}

std::string LaunchOptions::usage(const std::string& program) {
    return "Usage: " + program + " [options]\n"
           "  --headless         run without a display (offscreen drawing, no sound device)\n"
           "  --frames N         stop after N frames\n"
           "  --scene NAME       start in scene NAME instead of the product's first scene\n"
           "  --data-dir DIR     keep settings, saves and logs in DIR\n"
           "  --content DIR      read the volume's content from DIR\n"
           "  --version          print the version and exit\n"
           "  --help             print this help and exit\n";
}

}  // namespace engine
