#pragma once
#include <memory>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Scene/Fields.h"
#include "engine/UI/PointerEventData.h"
#include "engine/UI/PointerHandlers.h"
#include "framework/Events/MouseEventType.h"

namespace OskUtils::Sound {

class AudibleSound;
class SoundManager;

// Says an interface element's name while the pointer rests on it: the clip of the "VOICE"
// layer named like the element's scene object. UI elements are heard through the UI's
// pointer enter and exit; an object with a mouse event component through its events.
class NameSayer : public engine::Component, public engine::IPointerEnterHandler, public engine::IPointerExitHandler {
public:
    int type = 0;  // kept for the scene data; nothing reads it

    static void reflect(engine::Fields<NameSayer>& f) { f.field("type", &NameSayer::type); }

    void mouseEnter(engine::PointerEventData& data);
    void mouseExit(engine::PointerEventData& data);
    // ENTER says the name; EXIT stops it while it is still being said.
    void mouseEvent(engine::GameObject* target, Events::MouseEventType eventType);

    std::shared_ptr<AudibleSound> playingSound;
    std::shared_ptr<SoundManager> sManager;

    void start() override;
    void onPointerEnter(engine::PointerEventData& data) override { mouseEnter(data); }
    void onPointerExit(engine::PointerEventData& data) override { mouseExit(data); }

private:
    void sayName();
    void stopSaying();
};

}  // namespace OskUtils::Sound
