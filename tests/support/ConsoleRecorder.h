#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "engine/Platform/Console.h"

// Records every console line while it lives; lines still print unless `quiet`.
class ConsoleRecorder {
public:
    struct Line {
        engine::LogType type;
        std::string text;
    };

    explicit ConsoleRecorder(bool quiet = true);
    ~ConsoleRecorder();

    std::vector<Line> lines() const;
    std::vector<std::string> texts(engine::LogType type) const;
    int count(engine::LogType type) const;
    // Lines of that type that contain `part`.
    int count(engine::LogType type, const std::string& part) const;
    bool contains(const std::string& part) const;
    void clear();

private:
    mutable std::mutex lock_;
    std::vector<Line> lines_;
    int listener_;
};
