/*
 * Collects console lines through a listener that lives as long as the object. The listener and
 * clear change lines_ under lock_, so lines may arrive from other threads; the queries work on the
 * copy that lines() takes, and hold no lock while they search.
 */
#include "tests/support/ConsoleRecorder.h"

using engine::Console;
using engine::LogType;

ConsoleRecorder::ConsoleRecorder(bool quiet) {
    if (quiet) Console::setQuiet(true);
    listener_ = Console::addListener([this](const std::string& m, const std::string&, LogType t) {
        std::lock_guard g(lock_);
        lines_.push_back({t, m});
    });
}

ConsoleRecorder::~ConsoleRecorder() {
    // The listener captures this, so it must be gone before the members it writes to are
    // destroyed.
    Console::removeListener(listener_);
    Console::setQuiet(false);
}

std::vector<ConsoleRecorder::Line> ConsoleRecorder::lines() const {
    std::lock_guard g(lock_);
    return lines_;
}

std::vector<std::string> ConsoleRecorder::texts(LogType type) const {
    std::vector<std::string> out;
    for (auto& l : lines())
        if (l.type == type) out.push_back(l.text);
    return out;
}

int ConsoleRecorder::count(LogType type) const { return int(texts(type).size()); }

int ConsoleRecorder::count(LogType type, const std::string& part) const {
    int n = 0;
    for (auto& t : texts(type)) n += t.find(part) != std::string::npos;
    return n;
}

bool ConsoleRecorder::contains(const std::string& part) const {
    for (auto& l : lines())
        if (l.text.find(part) != std::string::npos) return true;
    return false;
}

void ConsoleRecorder::clear() {
    std::lock_guard g(lock_);
    lines_.clear();
}
