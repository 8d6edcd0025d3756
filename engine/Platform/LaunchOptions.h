#pragma once
#include <optional>
#include <string>
#include <vector>

namespace engine {

// What the command line asks of a run.
struct LaunchOptions {
    bool headless = false;
    std::optional<long> frames;  // stop after this many frames
    std::string scene;           // first scene; empty: the product's
    std::string dataDir;
    std::string contentDir;
    bool help = false;
    bool version = false;

    std::optional<bool> fullscreen;  // --fullscreen / --windowed; unset: the settings decide
    std::optional<std::pair<int, int>> size;
    std::string renderer = "auto";   // auto | gpu | software
    std::string screenshot;          // PNG file
    std::optional<long> screenshotFrame;
    std::optional<double> screenshotTime;
    std::string script;              // input script file

    std::vector<std::string> extra;  // everything else, for the application to read
    std::string error;               // set when the line could not be understood

    static LaunchOptions parse(const std::vector<std::string>& args);
    static std::string usage(const std::string& program);
};

}  // namespace engine
