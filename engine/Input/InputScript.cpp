/*
 * Reads a script text line by line into cues and steps. parse hands each line to readLine, which
 * either records a cue, or reads the time into a base step and then the action, for which Events
 * makes copies of that base with one event each. The readers of a line share one stream, so each
 * goes on where the one before it stopped, and their order follows the order of the words. A
 * problem travels back as text, and parse adds the file name and line number to it. The steps of a
 * line join the script only once the whole line has been read without a problem.
 */
#include "engine/Input/InputScript.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

#include "engine/Platform/Console.h"

namespace engine {

namespace {
using K = InputEvent::Kind;
using Cue = InputScript::Cue;
using Step = InputScript::Step;
// What is wrong with a line; empty when it was read.
using Problem = std::string;

// False when either number is missing or malformed. p may be half written by then, so callers give
// up on the line.
bool readPoint(std::istringstream& in, Vector2& p) { return bool(in >> p.x >> p.y); }

// "scene NAME" or "line TEXT": something that later "after" steps wait for.
Problem readCue(const std::string& kind, std::istringstream& in, std::vector<Cue>& cues) {
    if (kind == "scene") {
        std::string name, extra;
        // The second read has to fail: a scene name is one word, and "scene Main Menu" is refused
        // rather than cut to "Main".
        if (!(in >> name) || (in >> extra)) return "'scene' needs one scene name";
        cues.push_back({false, name});
        return {};
    }
    std::string text;
    // Takes the rest of the line with its inner spaces. readLine has already cut everything from
    // '#', so the awaited text can't contain that character.
    std::getline(in, text);
    // Text of nothing but spaces has no first other character and is left alone here; the loop
    // below then empties it, and the line is refused.
    if (auto first = text.find_first_not_of(' '); first != std::string::npos) text.erase(0, first);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    if (text.empty()) return "'line' needs the text of a console line";
    cues.push_back({true, text});
    return {};
}

// "frame N", "time SECONDS" or "after N" (frames after the latest cue): when a step happens.
Problem readWhen(const std::string& when, std::istringstream& in, int latestCue, Step& base) {
    if (when == "after") {
        long long f = -1;
        // latestCue is -1 until a cue has been read, so the order of lines matters: "after" binds
        // to the closest cue above it.
        if (latestCue < 0) return "'after' needs a 'scene' or 'line' cue before it";
        if (!(in >> f) || f < 0) return "'after' needs a number of frames from 0";
        base.cue = latestCue;
        base.frame = uint64_t(f);
        return {};
    }
    if (when == "frame") {
        long long f = -1;
        if (!(in >> f) || f < 1) return "'frame' needs a frame number from 1";
        base.frame = uint64_t(f);
        return {};
    }
    if (when == "time") {
        // The start value of -1 and the check for t < 0 refuse negative times. The step's cue
        // stays at -1, which marks it as a clock step.
        double t = -1;
        if (!(in >> t) || t < 0) return "'time' needs seconds from 0";
        base.byTime = true;
        base.time = t;
        return {};
    }
    return "a step starts with 'frame N', 'time SECONDS', 'scene NAME', 'line TEXT' or 'after N', not '" + when + "'";
}

// The events of one step, each some frames after the step's own time.
class Events {
public:
    explicit Events(const Step& base) : base_(base) {}
    // The frame a clock time falls on isn't known yet, so its offset is kept apart in framesLater.
    // Steps counted in frames, those after a cue included, take the offset at once: "frame 30 tap"
    // gives steps at frames 30 and 31.
    void add(int framesLater, InputEvent e) {
        Step s = base_;
        if (s.byTime) s.framesLater = framesLater;
        else s.frame += uint64_t(framesLater);
        s.event = std::move(e);
        made.push_back(std::move(s));
    }
    std::vector<Step> made;

private:
    // Only a reference, so the base step has to outlive this object; in readLine both are locals
    // and the base is declared first.
    const Step& base_;
};

// Serves twice: readAction uses it to ask whether a verb is a single pointer event, and
// readPointer to get that event's kind. Tap, click and drag are not in the table, as they make
// several events.
std::optional<K> pointerKind(const std::string& verb) {
    static const std::pair<const char*, K> kinds[] = {{"touchdown", K::TouchDown}, {"touchmove", K::TouchMove},
                                                      {"touchup", K::TouchUp},     {"mousedown", K::MouseDown},
                                                      {"mousemove", K::MouseMove}, {"mouseup", K::MouseUp}};
    for (auto& [name, kind] : kinds)
        if (verb == name) return kind;
    return std::nullopt;
}

// tap, click, drag and the single pointer events.
Problem readPointer(const std::string& verb, std::istringstream& in, Events& events) {
    Vector2 p, q;
    if (verb == "drag") {
        int frames = 0;
        if (!readPoint(in, p) || !readPoint(in, q) || !(in >> frames) || frames < 1 || frames > InputScript::maxDragFrames)
            return "'drag' needs x1 y1 x2 y2 frames (1 to " + std::to_string(InputScript::maxDragFrames) + ")";
        events.add(0, {K::TouchDown, p});
        // Counting from 1 puts the first move one frame after the touch and the last one, at i =
        // frames, on the end point. A drag from x 100 to 800 over 20 frames is at x 450 for i =
        // 10, and lifts at offset 21.
        for (int i = 1; i <= frames; ++i) events.add(i, {K::TouchMove, Vector2::lerp(p, q, float(i) / float(frames))});
        events.add(frames + 1, {K::TouchUp, q});
        return {};
    }
    if (!readPoint(in, p)) return "'" + verb + "' needs x y";
    if (verb == "tap" || verb == "click") {
        bool touch = verb == "tap";
        events.add(0, {touch ? K::TouchDown : K::MouseDown, p});
        events.add(1, {touch ? K::TouchUp : K::MouseUp, p});
        return {};
    }
    // Relies on readAction, which sends only tap, click, drag and the verbs that pointerKind
    // knows; the first three have returned by now.
    events.add(0, {*pointerKind(verb), p});
    return {};
}

// key (down, and up a frame later), keydown, keyup.
Problem readKey(const std::string& verb, std::istringstream& in, Events& events) {
    std::string name;
    // A missing name, an unknown one and the name "None" all end as KeyCode::None and are refused
    // alike.
    KeyCode k = (in >> name) ? keyCodeFromName(name) : KeyCode::None;
    if (k == KeyCode::None)
        return "'" + verb + "' needs a key name (Escape, Return, A, Alpha1, UpArrow, ...), not '" + name + "'";
    // Two tests cover three verbs: "key" passes both and lifts at offset 1, "keydown" passes only
    // this one, and "keyup" only the next, at offset 0.
    if (verb != "keyup") events.add(0, {K::KeyDown, {}, 0, k});
    if (verb != "keydown") events.add(verb == "key" ? 1 : 0, {K::KeyUp, {}, 0, k});
    return {};
}

Problem readAction(const std::string& verb, std::istringstream& in, Events& events) {
    if (verb == "tap" || verb == "click" || verb == "drag" || pointerKind(verb)) return readPointer(verb, in, events);
    if (verb == "key" || verb == "keydown" || verb == "keyup") return readKey(verb, in, events);
    if (verb == "text") {
        std::string rest;
        std::getline(in, rest);
        // Only the one space that separates the verb from the text goes; further leading spaces
        // are typed. No text at all is accepted and gives an empty string.
        if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
        events.add(0, {K::Text, {}, 0, KeyCode::None, rest});
        return {};
    }
    if (verb == "quit") {
        events.add(0, {K::Quit, {}});
        return {};
    }
    if (verb == "shot") {
        std::string file;
        if (!(in >> file)) return "'shot' needs a file name";
        // The event is just a filler. The file name set on the step just added marks it as a
        // screenshot, so whoever plays the steps has to look at shot before using the event.
        events.add(0, {});
        events.made.back().shot = file;
        return {};
    }
    return "unknown step '" + verb + "'";
}

// One line of a script: a cue, a step, or nothing (blank, or a comment after '#').
Problem readLine(std::string line, std::vector<Cue>& cues, std::vector<Step>& steps) {
    // Comes before any parsing, so '#' also ends the text of a "text" or "line" entry.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream in(line);
    std::string when, verb;
    if (!(in >> when)) return {};
    if (when == "scene" || when == "line") return readCue(when, in, cues);
    Step base;
    // The index of the last cue so far, or -1 when there is none.
    if (Problem p = readWhen(when, in, int(cues.size()) - 1, base); !p.empty()) return p;
    if (!(in >> verb)) return "nothing to do";
    Events events(base);
    if (Problem p = readAction(verb, in, events); !p.empty()) return p;
    std::string extra;
    // Catches leftovers such as the 3 in "frame 1 tap 1 2 3". The steps move over only after this
    // check, so a refused line adds none of its events.
    if (in >> extra && verb != "text") return "unexpected '" + extra + "' after the step";
    for (auto& s : events.made) steps.push_back(std::move(s));
    return {};
}
}  // namespace

// Empty only when the file can't be opened. A file with bad lines still gives a script of the good
// ones; the error count is dropped here and the log alone tells of them.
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

// errors is added to and never reset, so the caller has to give it a start value. Blank and
// comment lines count in the line numbers too.
InputScript InputScript::parse(const std::string& text, const std::string& fileName, int& errors) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        Problem problem = readLine(line, script.cues_, script.steps_);
        if (problem.empty()) continue;
        ++errors;
        Console::logError(fileName + ":" + std::to_string(number) + ": " + problem);
    }
    return script;
}

}  // namespace engine
