#pragma once
#include "framework/Data/API/AbstractNativeHelper.h"

namespace OskUtils::Data::API {

// SDL's message boxes and a progress window of our own drawing. The checkbox of the
// silenced question is a third button; the silence is kept in the preferences under
// "NativeHelper.<ID>" as the time it ends.
class LinuxNativeHelper : public AbstractNativeHelper {
public:
    bool ShowYesNoMessageBoxWithCheckbox(const std::string& ID, std::chrono::hours expireAfter, const std::string& title,
                                         const std::string& instruction, const std::string& content,
                                         const std::string& checkboxText, bool& checkboxChecked) override;
    bool ShowYesNoDialog(const std::string& message, const std::string& title) override;
    void ShowInfoDialog(const std::string& message, const std::string& title) override;
    void ShowErrorDialog(const std::string& message, const std::string& title) override;
    std::shared_ptr<INativeProgressBar> ShowProgressBar(const std::string& title, int64_t total) override;
};

}  // namespace OskUtils::Data::API
