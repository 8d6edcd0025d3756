#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/Input/Input.h"

namespace engine {

// Input played at given frames or times: the --script file of test and bot runs.
// One step per line, '#' starts a comment; positions are screen pixels from the
// bottom-left corner:
//   frame 30 tap 960 540          touch down, and up one frame later
//   time 1.5 click 960 540        mouse button 0 down, and up one frame later
//   frame 40 drag 100 100 800 100 20   touch from one point to another over 20 frames (up to 3600)
//   frame 50 touchdown 100 100 | touchmove x y | touchup x y   (finger 0)
//   frame 60 mousedown x y | mousemove x y | mouseup x y
//   frame 70 key Escape           key down, and up one frame later
//   frame 80 keydown A | keyup A
//   frame 90 text Bună ziua
//   frame 100 shot out/first.png  a screenshot of that frame
//   frame 300 quit
// A run whose start-up takes real time follows the scenes instead of the clock:
//   scene Interface               wait for the next load of the scene "Interface"
//   after 30 shot home.png        any step, 30 frames after that load
//   after 40 tap 960 540
//   line Processing:c2i1          wait for a console line that contains the text
// Each cue waits for something that comes after what its predecessor waited for.
class InputScript {
public:
    struct Cue {
        bool line = false;  // a console line; otherwise a scene load
        std::string text;   // the scene's name, or a part of the line
    };
    struct Step {
        bool byTime = false;
        uint64_t frame = 0;  // after a cue: frames after the cue's scene load
        double time = 0;
        int framesLater = 0;
        int cue = -1;        // index into cues(), or -1 for clock steps
        std::string shot;    // a screenshot file instead of an input event
        InputEvent event;
    };

    // A drag is one step a frame: a longer one is a bad line rather than a script of
    // billions of steps.
    static constexpr int maxDragFrames = 3600;

    // Bad lines are reported with the file and line number and left out.
    static std::optional<InputScript> load(const std::filesystem::path& file);
    static InputScript parse(const std::string& text, const std::string& fileName, int& errors);

    const std::vector<Step>& steps() const { return steps_; }
    // What the run waits for, in order.
    const std::vector<Cue>& cues() const { return cues_; }

private:
    std::vector<Step> steps_;
    std::vector<Cue> cues_;
};

}  // namespace engine
