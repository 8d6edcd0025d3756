#pragma once
#include <array>
#include <string>

namespace OskUtils::Interface::Scorekeeping {

// Turns a chapter and game number into a score key and back.
class ISceneNameHandler {
public:
    virtual ~ISceneNameHandler() = default;
    virtual std::string contruct(int cap, int game) const = 0;
    // Chapter first, game second.
    virtual std::array<int, 2> parse(const std::string& name) const = 0;
};

}  // namespace OskUtils::Interface::Scorekeeping
