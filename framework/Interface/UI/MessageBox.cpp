/*
 * Asks a modal question and reports the answer through MessageBoxButtonPressed. Activate shows the
 * buttons the type needs and starts the countdown if there is one. Clicks, Answer and a countdown
 * at zero all meet in press(), which reports on the next frame, gives pointer input back and hides
 * the box.
 */
#include "framework/Interface/UI/MessageBox.h"

#include "engine/Core/GameObject.h"
#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"

namespace OskUtils::Interface::UI {

REGISTER_COMPONENT(MessageBox);

namespace {
std::string replaceAll(std::string text, const std::string& marker, const std::string& with) {
    // The search resumes after the inserted text, so a replacement that contains the marker is not
    // expanded again.
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + with.size()))
        text.replace(at, marker.size(), with);
    return text;
}
}  // namespace

void MessageBox::Activate(MessageBoxType type, const std::string& message, int seconds) {
    setPointerInput(false);
    currentType = type;
    currentMessage = message;
    currentTime = seconds;
    Activate();
}

void MessageBox::Activate() {
    // Listeners are added on the first activation only, or after reopening one click would count
    // twice.
    if (!initDone_) {
        initDone_ = true;
        if (yesButton) yesButton->onClick.add(*this, [this] { press(MessageBoxButton::YES); });
        if (noButton) noButton->onClick.add(*this, [this] { press(MessageBoxButton::NO); });
        if (okButton) okButton->onClick.add(*this, [this] { press(MessageBoxButton::OK); });
    }
    MessageBoxButtonPressed.clear();
    show(true);
    bool yesNo = currentType != MessageBoxType::OK;
    if (yesButton) yesButton->gameObject().setActive(yesNo);
    if (noButton) noButton->gameObject().setActive(yesNo);
    if (okButton) okButton->gameObject().setActive(!yesNo);
    showMessage();
    // A box activated again while counting would otherwise have two routines lowering currentTime.
    stopRoutine(countdown_);
    if (currentType == MessageBoxType::YES_NO_TIMEOUT) countdown_ = startRoutine(countdown());
}

void MessageBox::showMessage() {
    std::string text = currentType == MessageBoxType::YES_NO_TIMEOUT
                           ? replaceAll(currentMessage, TIMER_MARKER, std::to_string(currentTime))
                           : currentMessage;
    if (textField) textField->text = text;
}

engine::Routine MessageBox::countdown() {
    while (true) {
        co_await engine::waitForSeconds(1);
        --currentTime;
        showMessage();
        // Started with 2 seconds, the text shows 2, 1 and 0, and NO is pressed in the same step as
        // 0.
        if (currentTime <= 0) {
            press(MessageBoxButton::NO);
            co_return;
        }
    }
}

void MessageBox::press(MessageBoxButton button) {
    stopRoutine(countdown_);
    startRoutine(reportNextFrame(button));
}

engine::Routine MessageBox::reportNextFrame(MessageBoxButton button) {
    co_await engine::nextFrame();
    MessageBoxButtonPressed.invoke(button);
    setPointerInput(true);
    show(false);
}

void MessageBox::closeMe() { engine::Console::logWarning("Messagebox cannot be force closed!"); }

}  // namespace OskUtils::Interface::UI
