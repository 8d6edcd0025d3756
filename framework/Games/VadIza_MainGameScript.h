#pragma once
#include <optional>
#include <string>

#include "framework/Games/GameBase.h"

// The base of the volume's games. Its end plays the good or bad outro in the video scene,
// which then offers the game again or the home screen.
class VadIza_MainGameScript : public OskUtils::Games::GameBase {
public:
    static void reflect(engine::Fields<VadIza_MainGameScript>& f) { f.base<OskUtils::Games::GameBase>(); }

    void die(int state) override;

    struct GameNumbers {
        int chapter;
        int game;
    };
    // "cap3game2" gives chapter 3, game 2; one digit each, anything else gives none.
    static std::optional<GameNumbers> gameNumbersOf(const std::string& sceneName);
};
