// Starts a program on the X display of $DISPLAY and measures it from outside:
//   first_window_ms   start -> the first viewable top-level window
//   first_picture_ms  start -> the first screen grab that is not one colour
//   home_ms           start -> the first grab equal to the screen when MARKS/home.png appeared
//   cpu_to_home_s     the program's CPU time (user + system) at that grab
//   home_rss_mib      resident memory on the home screen: at the end of the idle window,
//                     or 5 s after MARKS/home.png appeared when IDLE is 0
//   idle_cpu_pct      CPU over IDLE seconds right after that mark, % of one core
//   toured_rss_mib    resident memory 5 s after MARKS/toured.png appeared (0 without it)
// Memory is read a moment after a mark, not at it: writing the mark's screenshot holds
// buffers of its own that the screen does not.
// The program's input script writes the marks with its "shot" steps. The probe ends the
// program (SIGTERM) when it has what it waits for, or after TIMEOUT seconds.
//
// usage: app_figures_probe MARKS IDLE TIMEOUT WAIT_TOURED -- COMMAND [ARGS...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && st.st_size > 0;
}

// utime + stime of the process, in seconds.
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; fields >> field; ++i) {
        if (i == 14) utime = std::stoull(field);
        if (i == 15) {
            stime = std::stoull(field);
            break;
        }
    }
    return double(utime + stime) / double(::sysconf(_SC_CLK_TCK));
}

double rssMiB(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

bool anyViewableWindow(Display* display) {
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count)) return false;
    bool found = false;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(display, children[i], &a) && a.map_state == IsViewable && a.width > 1 && a.height > 1)
            found = true;
    }
    if (children) XFree(children);
    return found;
}

struct Grab {
    uint64_t hash = 0;
    bool uniform = true;
};

Grab grabScreen(Display* display) {
    Window root = DefaultRootWindow(display);
    XWindowAttributes a;
    XGetWindowAttributes(display, root, &a);
    XImage* image = XGetImage(display, root, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
    Grab g;
    if (!image) return g;
    uint64_t h = 1469598103934665603ull;
    const unsigned long first = XGetPixel(image, 0, 0);
    const auto* data = reinterpret_cast<const uint32_t*>(image->data);
    const std::size_t words = std::size_t(image->bytes_per_line) * std::size_t(image->height) / 4;
    for (std::size_t i = 0; i < words; ++i) {
        uint32_t p = data[i] & 0x00FFFFFFu;
        if (g.uniform && p != (first & 0x00FFFFFFu)) g.uniform = false;
        h = (h ^ p) * 1099511628211ull;
    }
    g.hash = h;
    XDestroyImage(image);
    return g;
}

struct Sample {
    double ms;
    double cpu;
    uint64_t hash;
};
}  // namespace

int main(int argc, char** argv) {
    if (argc < 7 || std::strcmp(argv[5], "--") != 0) {
        std::fprintf(stderr, "usage: %s MARKS IDLE TIMEOUT WAIT_TOURED -- COMMAND [ARGS...]\n", argv[0]);
        return 2;
    }
    const std::string marks = argv[1];
    const double idleSeconds = std::atof(argv[2]), timeoutSeconds = std::atof(argv[3]);
    const bool waitToured = std::atoi(argv[4]) != 0;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "app_figures_probe: no X display\n");
        return 2;
    }

    const auto t0 = Clock::now();
    pid_t pid = ::fork();
    if (pid == 0) {
        ::execvp(argv[6], argv + 6);
        std::perror("exec");
        std::_Exit(127);
    }

    double firstWindow = -1, firstPicture = -1, homeRss = 0, touredRss = 0, homeMarkMs = -1;
    double idleFrom = -1, idleStartCpu = 0, idleCpu = -1, touredMarkMs = -1;
    const double settleMs = 5000;
    std::vector<Sample> samples;
    auto lastGrab = Clock::time_point{};
    bool exited = false;
    while (msSince(t0) < timeoutSeconds * 1000) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            exited = true;
            break;
        }
        if (firstWindow < 0 && anyViewableWindow(display)) firstWindow = msSince(t0);
        // Grabs until the home mark: the picture's first appearance and the CPU then.
        if (firstWindow >= 0 && homeMarkMs < 0 && Clock::now() - lastGrab > std::chrono::milliseconds(50)) {
            lastGrab = Clock::now();
            double cpu = cpuSeconds(pid);
            Grab g = grabScreen(display);
            double at = msSince(t0);
            if (firstPicture < 0 && !g.uniform) firstPicture = at;
            samples.push_back({at, cpu, g.hash});
        }
        if (homeMarkMs < 0 && exists(marks + "/home.png")) {
            homeMarkMs = msSince(t0);
            samples.push_back({homeMarkMs, cpuSeconds(pid), grabScreen(display).hash});
            idleFrom = msSince(t0);
            idleStartCpu = cpuSeconds(pid);
        }
        if (idleFrom >= 0 && idleCpu < 0 && msSince(t0) - idleFrom >= idleSeconds * 1000)
            idleCpu = idleSeconds > 0 ? (cpuSeconds(pid) - idleStartCpu) / idleSeconds * 100.0 : 0;
        if (homeMarkMs >= 0 && homeRss == 0 && msSince(t0) - homeMarkMs >= std::max(idleSeconds * 1000, settleMs))
            homeRss = rssMiB(pid);
        if (waitToured && touredMarkMs < 0 && exists(marks + "/toured.png")) touredMarkMs = msSince(t0);
        if (touredMarkMs >= 0 && touredRss == 0 && msSince(t0) - touredMarkMs >= settleMs) touredRss = rssMiB(pid);
        if (idleCpu >= 0 && homeRss > 0 && (!waitToured || touredRss > 0)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!exited) {
        ::kill(pid, SIGTERM);
        for (int i = 0; i < 300 && ::waitpid(pid, nullptr, WNOHANG) != pid; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    XCloseDisplay(display);

    double homeMs = -1, cpuToHome = -1;
    if (homeMarkMs >= 0 && !samples.empty()) {
        uint64_t still = samples.back().hash;
        for (const Sample& s : samples)
            if (s.hash == still) {
                homeMs = s.ms;
                cpuToHome = s.cpu;
                break;
            }
    }
    std::printf("first_window_ms=%.0f first_picture_ms=%.0f home_ms=%.0f cpu_to_home_s=%.3f home_rss_mib=%.1f "
                "idle_cpu_pct=%.2f toured_rss_mib=%.1f\n",
                firstWindow, firstPicture, homeMs, cpuToHome, homeRss, idleCpu, touredRss);
    return homeMarkMs >= 0 ? 0 : 1;
}
