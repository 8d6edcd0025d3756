/*
 * Gives tests an X display of their own and the means to act on it and look at it. The constructor
 * starts Xvfb and learns the display number through a pipe, and the destructor ends the server.
 * The name it yields is what the xdotool runner and the screen reader take to reach that server.
 * Failures are not thrown: they show as an empty name, false or an empty picture.
 */
#include "tests/app/VirtualDisplay.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

extern char** environ;

VirtualDisplay::VirtualDisplay() {
    int fds[2];
    // The name stays empty on failure, and callers test that before they use the display.
    if (pipe(fds) != 0) return;
    std::string fd = std::to_string(fds[1]);
    // With -displayfd Xvfb picks a free number and writes it to this descriptor once it accepts
    // connections. The child inherits the descriptor, because pipe() does not mark it
    // close-on-exec.
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp", nullptr};
    if (posix_spawnp(&pid_, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = -1;
    // Xvfb must hold the last write end. If this one stayed open, the read below would wait
    // forever when Xvfb died without writing.
    close(fds[1]);
    char buf[32] = {};
    ssize_t n = pid_ > 0 ? read(fds[0], buf, sizeof buf - 1) : 0;
    close(fds[0]);
    // "99\n" becomes ":99". The read leaves the buffer's last byte zero, so strcspn always finds
    // an end.
    if (n > 0) name_ = ":" + std::string(buf, strcspn(buf, "\n"));
}

VirtualDisplay::~VirtualDisplay() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        // Reaps the child, so no zombie is left and the server is gone when the destructor
        // returns.
        waitpid(pid_, nullptr, 0);
    }
}

bool xdotool(const std::string& display, std::vector<std::string> args, std::string* output) {
    // The child's environment is DISPLAY alone. envp and argv point into these strings, so env and
    // args must stay unchanged until the spawn; that is why the program name is inserted first.
    std::vector<std::string> env = {"DISPLAY=" + display};
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    args.insert(args.begin(), "xdotool");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int fds[2];
    if (pipe(fds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    pid_t pid;
    int spawned = posix_spawnp(&pid, "xdotool", &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string text;
    char buf[4096];
    // Drains the pipe until xdotool closes it, and only then waits for the exit. The other order
    // could hang on output larger than the pipe holds.
    for (ssize_t n; spawned == 0 && (n = read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
    close(fds[0]);
    if (spawned != 0) return false;
    if (output) *output = text;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void pause(double seconds) { std::this_thread::sleep_for(std::chrono::milliseconds(long(seconds * 1000))); }

ScreenPicture screenPicture(const std::string& display) {
    ScreenPicture picture;
    ::Display* x = XOpenDisplay(display.c_str());
    if (!x) return picture;
    int screen = DefaultScreen(x);
    int width = DisplayWidth(x, screen), height = DisplayHeight(x, screen);
    // When the server gives no image the picture keeps its zero size and counts as empty.
    if (XImage* image = XGetImage(x, DefaultRootWindow(x), 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap)) {
        picture.width = width;
        picture.height = height;
        picture.pixels.resize(size_t(width) * size_t(height));
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                picture.pixels[size_t(row) * size_t(width) + size_t(column)] = uint32_t(XGetPixel(image, column, row));
        XDestroyImage(image);
    }
    XCloseDisplay(x);
    return picture;
}

// The lower edges belong to the square and the upper ones do not: with half 48 it covers y - 48 to
// y + 47. Parts off the screen are left out. Pictures of different sizes, or empty ones, are not
// the same.
bool ScreenPicture::samePatch(const ScreenPicture& other, int x, int y, int half) const {
    if (width != other.width || height != other.height || empty()) return false;
    for (int row = std::max(0, y - half); row < std::min(height, y + half); ++row)
        for (int column = std::max(0, x - half); column < std::min(width, x + half); ++column) {
            size_t at = size_t(row) * size_t(width) + size_t(column);
            if (pixels[at] != other.pixels[at]) return false;
        }
    return true;
}
