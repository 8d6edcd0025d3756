/*
 * Builds a scene key from two numbers and splits such a key again at the first "game".
 */
#include "framework/Games/DefaultSceneNameHandler.h"

namespace OskUtils::Interface::Scorekeeping {

namespace {
int decimal(const std::string& digits) {
    // At most nine digits always fit an int, so stoi cannot throw.
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::stoi(digits);
}
}  // namespace

std::string DefaultSceneNameHandler::contruct(int cap, int game) const {
    return "cap" + std::to_string(cap) + "game" + std::to_string(game);
}

std::array<int, 2> DefaultSceneNameHandler::parse(const std::string& name) const {
    size_t split = name.find("game");
    if (split == std::string::npos) return {0, 0};
    std::string before = name.substr(0, split);
    size_t cap = before.find("cap");
    // Text in front of "cap" is ignored: "xcap2game3" gives {2, 3}, and "cap2gamex" gives {2, 0}.
    int chapter = cap == std::string::npos ? 0 : decimal(before.substr(cap + 3));
    return {chapter, decimal(name.substr(split + 4))};
}

}  // namespace OskUtils::Interface::Scorekeeping
