#pragma once
#include <array>
#include <string>
#include <utility>

#include "engine/Scene/Fields.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "framework/Interface/UI/InterfaceCanvasElement.h"

namespace OskUtils::Interface::UI {

enum class MessageBoxType { YES_NO_TIMEOUT = 0, YES_NO = 1, OK = 2 };
enum class MessageBoxButton { YES = 0, NO = 1, OK = 2 };

constexpr auto enumEntries(MessageBoxType) {
    return std::array{std::pair{"YES_NO_TIMEOUT", MessageBoxType::YES_NO_TIMEOUT}, std::pair{"YES_NO", MessageBoxType::YES_NO},
                      std::pair{"OK", MessageBoxType::OK}};
}

// The modal box: yes/no, yes/no with a countdown that answers no at zero, or OK.
class MessageBox : public InterfaceCanvasElement {
public:
    static constexpr const char* TIMER_MARKER = "%T%";

    engine::Event<MessageBoxButton> MessageBoxButtonPressed;
    engine::Ref<engine::Button> yesButton, noButton, okButton;
    engine::Ref<engine::Text> textField;
    MessageBoxType currentType = MessageBoxType::OK;
    std::string currentMessage;
    int currentTime = 0;

    static void reflect(engine::Fields<MessageBox>& f) {
        f.field("yesButton", &MessageBox::yesButton)
            .field("noButton", &MessageBox::noButton)
            .field("okButton", &MessageBox::okButton)
            .field("textField", &MessageBox::textField);
    }

    // Drops every handler subscribed before it: subscribe afterwards.
    void Activate(MessageBoxType type, const std::string& message, int seconds);
    void Activate() override;
    void closeMe() override;
    // As if the button had been pressed (a key's answer).
    void Answer(MessageBoxButton button) { press(button); }

private:
    void press(MessageBoxButton button);
    void showMessage();
    engine::Routine countdown();
    engine::Routine reportNextFrame(MessageBoxButton button);

    bool initDone_ = false;
    engine::RoutineHandle countdown_;
};

}  // namespace OskUtils::Interface::UI
