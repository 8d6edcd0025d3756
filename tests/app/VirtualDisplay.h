#pragma once
#include <sys/types.h>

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
