/*
 * Maps dialog calls onto message boxes and reads the answer from the index of the chosen button,
 * so the order of each button list carries meaning. The silenceable question first looks up a
 * saved end time and shows nothing while that time lies ahead. Progress goes to a separate window
 * object, which is handed out already shown and shared with the caller.
 */
#include "framework/Data/API/LinuxNativeHelper.h"

#include <ctime>

#include "engine/Platform/MessageDialog.h"
#include "engine/Platform/Preferences.h"
#include "engine/Window/ProgressWindow.h"

namespace OskUtils::Data::API {

using engine::MessageDialog;

namespace {
class SdlProgressBar : public INativeProgressBar {
public:
    // The window object exists exactly while it is shown, so null covers both not yet shown and
    // closed.
    bool IsShowing() const override { return window_ != nullptr; }
    void Show(const std::string& title, int64_t total) override {
        window_ = std::make_unique<engine::ProgressWindow>(title, total);
        window_->onCancel = [this] { OnCancel.invoke(); };
    }
    void UpdateProgress(int64_t value) override {
        // Updates that arrive after Close() are dropped, so late callers need no check of their
        // own.
        if (!window_) return;
        window_->setProgress(value);
        window_->present();
    }
    void SetText(const std::string& text, int lineIndex) override {
        if (!window_) return;
        window_->setText(text, lineIndex);
        window_->present();
    }
    void Close() override { window_.reset(); }
    engine::ProgressWindow* window() const { return window_.get(); }

private:
    std::unique_ptr<engine::ProgressWindow> window_;
};
}  // namespace

bool LinuxNativeHelper::ShowYesNoMessageBoxWithCheckbox(const std::string& ID, std::chrono::hours expireAfter,
                                                        const std::string& title, const std::string& instruction,
                                                        const std::string& content, const std::string& checkboxText,
                                                        bool& checkboxChecked) {
    const std::string key = "NativeHelper." + ID;
    long long now = (long long)std::time(nullptr);
    // A missing entry reads as "0" and text without a leading number converts to 0, so in both
    // cases the question is asked.
    long long until = std::atoll(engine::Preferences::getString(key, "0").c_str());
    if (until > now) {
        // While silenced, the answer is No with the checkbox reported as ticked.
        checkboxChecked = true;
        return false;
    }
    int chosen = MessageDialog::show({MessageDialog::Kind::Info, title, instruction + "\n\n" + content,
                                      {"Yes", checkboxText, "No"}});
    // Index 0 is Yes, 1 the checkbox button, 2 No; picking the checkbox therefore also returns
    // false. An expireAfter of 24 hours stores now + 86400, in seconds.
    checkboxChecked = chosen == 1;
    if (checkboxChecked)
        engine::Preferences::setString(key, std::to_string(now + std::chrono::seconds(expireAfter).count()));
    return chosen == 0;
}

bool LinuxNativeHelper::ShowYesNoDialog(const std::string& message, const std::string& title) {
    return MessageDialog::show({MessageDialog::Kind::Info, title, message, {"Yes", "No"}}) == 0;
}

void LinuxNativeHelper::ShowInfoDialog(const std::string& message, const std::string& title) {
    MessageDialog::show({MessageDialog::Kind::Info, title, message, {"OK"}});
}

void LinuxNativeHelper::ShowErrorDialog(const std::string& message, const std::string& title) {
    MessageDialog::show({MessageDialog::Kind::Error, title, message, {"OK"}});
}

std::shared_ptr<INativeProgressBar> LinuxNativeHelper::ShowProgressBar(const std::string& title, int64_t total) {
    auto bar = std::make_shared<SdlProgressBar>();
    bar->Show(title, total);
    return bar;
}

}  // namespace OskUtils::Data::API
