#pragma once
#include "engine/Core/Component.h"
#include "engine/Scene/Fields.h"

namespace OskUtils::Interface {

// The close button of a game in a chapter's sequence: a click or Escape goes back to the
// chapter screen, with the chapter's cursor on the last real action before the game.
class GameCloseButton : public engine::Component {
public:
    bool canExit = true;

    static void reflect(engine::Fields<GameCloseButton>&) {}
    void start() override;
    void update() override;

    virtual void doExit();

private:
    static void stepBackToLastAction();
};

}  // namespace OskUtils::Interface
