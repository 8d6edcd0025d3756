#pragma once
#include <memory>

#include "engine/Audio/AudioClip.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/Fields.h"
#include "framework/Interface/UI/MessageBox.h"

namespace OskUtils::Interface {

// Quits the application on a click, and on Escape in any frame. With a message box it
// asks first ("QUIT_QUESTION", said by `questionVoice`): one stray tap must not end the
// program for a child. Escape while the question shows answers no.
class InterfaceCloseButton : public engine::Component {
public:
    engine::Ref<UI::MessageBox> messageBox;
    std::shared_ptr<engine::AudioClip> questionVoice;

    static void reflect(engine::Fields<InterfaceCloseButton>& f) {
        f.field("messageBox", &InterfaceCloseButton::messageBox).field("questionVoice", &InterfaceCloseButton::questionVoice);
    }
    void start() override;
    void update() override;
    // It only answers a key, and input keeps the frames going.
    bool isIdle() const override { return true; }
    void AskToClose();
    bool isAsking() const;
    static void CloseApp();

private:
    void sayQuestion();
};

}  // namespace OskUtils::Interface
