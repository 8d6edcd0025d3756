#pragma once
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/Fields.h"
#include "framework/Events/MouseEventSystem.h"

namespace OskUtils::Interface {

// A chapter or intro button of the home screen; its object's name says what it opens:
// "intro", or "cap" and the chapter number counted from 1.
class CapButton : public engine::Component {
public:
    engine::Ref<OskUtils::Events::MouseEventSystem> mouseEventSystem;
    static bool isIntroOffline;

    static void reflect(engine::Fields<CapButton>&) {}
    void start() override;
    void openCap();

    // The chapter index (from 0) a button name stands for; -1 when the name has none.
    static int chapterIndexOf(const std::string& name);
};

// Wires `open` to the object's clicks: pointer events with hover on when the object has
// sprites among its children, otherwise the click listeners of its UI button.
void wireButtonClicks(engine::Component& button, engine::Ref<OskUtils::Events::MouseEventSystem>& events,
                      std::function<void()> open);

// Leaves the intro film's record: back to "Interface" after it, skippable, with the
// loading screen, from the streaming assets when `offline`.
void leaveIntroRecord(bool offline);
// The record, then the request for the video scene.
void playIntroFilm(bool offline);

}  // namespace OskUtils::Interface
