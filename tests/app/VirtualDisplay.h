#pragma once
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

// An X server of the test's own (Xvfb), on the display number it picks itself.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    const std::string& name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

// Runs xdotool on the display; true when it succeeded. Its output goes to `output`.
bool xdotool(const std::string& display, std::vector<std::string> args, std::string* output = nullptr);

void pause(double seconds);

// What the display shows, read from the X server; empty when it can't be read.
struct ScreenPicture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // rows from the top
    bool empty() const { return pixels.empty(); }
    // Whether the square of side 2 * half around (x, y), from the top-left, is the same in both.
    bool samePatch(const ScreenPicture& other, int x, int y, int half = 48) const;
};
ScreenPicture screenPicture(const std::string& display);
