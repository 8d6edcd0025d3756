#pragma once
#include <optional>
#include <string>

#include "framework/Games/GameBase.h"

namespace OskUtils::Interface {

// The base of games that run inside a chapter's sequence: the end plays the outro and
// hands on to the chapter's next action.
class MainGameScript : public Games::GameBase {
public:
    static void reflect(engine::Fields<MainGameScript>& f) { f.base<Games::GameBase>(); }

    void die(int state) override;

    // The number after "game" in a scene name ("cap2game11" gives 11); none without one.
    static std::optional<int> gameNumberOf(const std::string& sceneName);
};

}  // namespace OskUtils::Interface
