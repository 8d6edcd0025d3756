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
//   frame 40 drag 100 100 800 100 20   touch from one point to another over 20 frames
//   frame 50 touchdown 100 100 | touchmove x y | touchup x y   (finger 0)
//   frame 60 mousedown x y | mousemove x y | mouseup x y
//   frame 70 key Escape           key down, and up one frame later
//   frame 80 keydown A | keyup A
//   frame 90 text Bună ziua
//   frame 300 quit
class InputScript {
public:
    struct Step {
        bool byTime = false;
        uint64_t frame = 0;
        double time = 0;
        int framesLater = 0;
        InputEvent event;
    };

    // Bad lines are reported with the file and line number and left out.
    static std::optional<InputScript> load(const std::filesystem::path& file);
    static InputScript parse(const std::string& text, const std::string& fileName, int& errors);

    // Hands every step to the input system's schedule.
    void scheduleOn(InputSystem& input) const;
    const std::vector<Step>& steps() const { return steps_; }

private:
    std::vector<Step> steps_;
};

}  // namespace engine
