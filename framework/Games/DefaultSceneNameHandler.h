#pragma once
#include "framework/Games/ISceneNameHandler.h"

namespace OskUtils::Interface::Scorekeeping {

// Keys of the form "cap" + chapter + "game" + game (cap2game3).
class DefaultSceneNameHandler : public ISceneNameHandler {
public:
    std::string contruct(int cap, int game) const override;
    // A part that is not a plain decimal number reads as 0, so a stray key is skipped
    // rather than read as some other game.
    std::array<int, 2> parse(const std::string& name) const override;
};

}  // namespace OskUtils::Interface::Scorekeeping
