#include "engine/Input/InputScript.h"

#include <fstream>
#include <sstream>

#include "engine/Platform/Console.h"

namespace engine {

namespace {
using K = InputEvent::Kind;

bool readPoint(std::istringstream& in, Vector2& p) { return bool(in >> p.x >> p.y); }
}  // namespace

std::optional<InputScript> InputScript::load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        Console::logError("Input script " + file.string() + " couldn't be read");
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    int errors = 0;
    return parse(text.str(), file.string(), errors);
}

InputScript InputScript::parse(const std::string& text, const std::string& fileName, int& errors) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::string when, verb;
        if (!(in >> when)) continue;
        auto bad = [&](const std::string& what) {
            ++errors;
            Console::logError(fileName + ":" + std::to_string(number) + ": " + what);
        };
        Step base;
        if (when == "scene") {
            std::string name, extra;
            if (!(in >> name) || (in >> extra)) {
                bad("'scene' needs one scene name");
                continue;
            }
            script.cues_.push_back({false, name});
            continue;
        }
        if (when == "line") {
            std::string text;
            std::getline(in, text);
            if (auto first = text.find_first_not_of(' '); first != std::string::npos) text.erase(0, first);
            while (!text.empty() && text.back() == ' ') text.pop_back();
            if (text.empty()) {
                bad("'line' needs the text of a console line");
                continue;
            }
            script.cues_.push_back({true, text});
            continue;
        }
        if (when == "after") {
            long long f = -1;
            if (script.cues_.empty()) {
                bad("'after' needs a 'scene' or 'line' cue before it");
                continue;
            }
            if (!(in >> f) || f < 0) {
                bad("'after' needs a number of frames from 0");
                continue;
            }
            base.cue = int(script.cues_.size()) - 1;
            base.frame = uint64_t(f);
        } else if (when == "frame") {
            long long f = -1;
            if (!(in >> f) || f < 1) {
                bad("'frame' needs a frame number from 1");
                continue;
            }
            base.frame = uint64_t(f);
        } else if (when == "time") {
            double t = -1;
            if (!(in >> t) || t < 0) {
                bad("'time' needs seconds from 0");
                continue;
            }
            base.byTime = true;
            base.time = t;
        } else {
            bad("a step starts with 'frame N', 'time SECONDS', 'scene NAME', 'line TEXT' or 'after N', not '" + when + "'");
            continue;
        }
        if (!(in >> verb)) {
            bad("nothing to do");
            continue;
        }
        std::vector<Step> made;
        auto add = [&](int later, InputEvent e) {
            Step s = base;
            if (s.byTime) s.framesLater = later;
            else s.frame += uint64_t(later);
            s.event = std::move(e);
            made.push_back(std::move(s));
        };
        Vector2 p, q;
        if (verb == "tap" || verb == "click") {
            if (!readPoint(in, p)) {
                bad("'" + verb + "' needs x y");
                continue;
            }
            bool touch = verb == "tap";
            add(0, {touch ? K::TouchDown : K::MouseDown, p});
            add(1, {touch ? K::TouchUp : K::MouseUp, p});
        } else if (verb == "drag") {
            int frames = 0;
            if (!readPoint(in, p) || !readPoint(in, q) || !(in >> frames) || frames < 1 || frames > maxDragFrames) {
                bad("'drag' needs x1 y1 x2 y2 frames (1 to " + std::to_string(maxDragFrames) + ")");
                continue;
            }
            add(0, {K::TouchDown, p});
            for (int i = 1; i <= frames; ++i) add(i, {K::TouchMove, Vector2::lerp(p, q, float(i) / float(frames))});
            add(frames + 1, {K::TouchUp, q});
        } else if (verb == "touchdown" || verb == "touchmove" || verb == "touchup" || verb == "mousedown" ||
                   verb == "mousemove" || verb == "mouseup") {
            if (!readPoint(in, p)) {
                bad("'" + verb + "' needs x y");
                continue;
            }
            K k = verb == "touchdown" ? K::TouchDown
                  : verb == "touchmove" ? K::TouchMove
                  : verb == "touchup"   ? K::TouchUp
                  : verb == "mousedown" ? K::MouseDown
                  : verb == "mousemove" ? K::MouseMove
                                        : K::MouseUp;
            add(0, {k, p});
        } else if (verb == "key" || verb == "keydown" || verb == "keyup") {
            std::string name;
            KeyCode k = (in >> name) ? keyCodeFromName(name) : KeyCode::None;
            if (k == KeyCode::None) {
                bad("'" + verb + "' needs a key name (Escape, Return, A, Alpha1, UpArrow, ...), not '" + name + "'");
                continue;
            }
            if (verb != "keyup") add(0, {K::KeyDown, {}, 0, k});
            if (verb != "keydown") add(verb == "key" ? 1 : 0, {K::KeyUp, {}, 0, k});
        } else if (verb == "text") {
            std::string rest;
            std::getline(in, rest);
            if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
            add(0, {K::Text, {}, 0, KeyCode::None, rest});
        } else if (verb == "quit") {
            add(0, {K::Quit, {}});
        } else if (verb == "shot") {
            std::string file;
            if (!(in >> file)) {
                bad("'shot' needs a file name");
                continue;
            }
            add(0, {});
            made.back().shot = file;
        } else {
            bad("unknown step '" + verb + "'");
            continue;
        }
        std::string extra;
        if (in >> extra && verb != "text") {
            bad("unexpected '" + extra + "' after the step");
            continue;
        }
        for (auto& s : made) script.steps_.push_back(std::move(s));
    }
    return script;
}

}  // namespace engine
