/*
 * Turns a click or the Escape key into a request to quit. Both go to AskToClose, which closes at
 * once when there is no message box and otherwise activates the box and returns; the answer comes
 * back later through MessageBoxButtonPressed, and a YES there calls CloseApp. Whether a question
 * is pending is not stored here but read from the box's active state.
 */
#include "framework/Interface/Home/InterfaceCloseButton.h"

#include "engine/Input/Input.h"
#include "engine/Platform/Application.h"
#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"
#include "framework/Events/MouseEventProccessor.h"
#include "framework/Events/MouseEventSystem.h"
#include "framework/Interface/Languages/LanguageProvider.h"
#include "framework/Sound/SoundManager.h"

namespace OskUtils::Interface {

using OskUtils::Events::MouseEventType;

void InterfaceCloseButton::start() {
    OskUtils::Events::MouseEventProccessor::Instance().captureMouseMouveEvents = true;
    gameObject().getOrAddComponent<OskUtils::Events::MouseEventSystem>().MouseEvent.add(
        *this, [this](engine::GameObject*, MouseEventType type) {
            if (type == MouseEventType::CLICK) AskToClose();
        });
}

void InterfaceCloseButton::update() {
    if (!engine::Input::getKeyDown(engine::KeyCode::Escape)) return;
    // Only YES leads to CloseApp, so this answer keeps the application running.
    if (isAsking()) messageBox->Answer(UI::MessageBoxButton::NO);
    else AskToClose();
}

bool InterfaceCloseButton::isAsking() const { return messageBox && messageBox->gameObject().activeSelf(); }

void InterfaceCloseButton::AskToClose() {
    if (!messageBox) {
        CloseApp();
        return;
    }
    // A further click while the question is up is dropped, or the box would be activated again and
    // the voice repeated.
    if (isAsking()) return;
    engine::Console::log("Asking whether to close the application");
    messageBox->Activate(UI::MessageBoxType::YES_NO, LanguageProvider::currentLanguage().getText("QUIT_QUESTION"), 0);
    messageBox->MessageBoxButtonPressed.add(*this, [](UI::MessageBoxButton answer) {
        if (answer == UI::MessageBoxButton::YES) CloseApp();
    });
    sayQuestion();
}

void InterfaceCloseButton::sayQuestion() {
    if (!questionVoice) return;
    auto manager = Sound::SoundManager::getInstance();
    manager->Play(manager->addSound(questionVoice, Sound::SoundManager::VOICE));
}

void InterfaceCloseButton::CloseApp() {
    engine::Console::log("Closing the application");
    engine::Application::quit();
}

REGISTER_COMPONENT(InterfaceCloseButton);

}  // namespace OskUtils::Interface
