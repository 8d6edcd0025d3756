#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "framework/Data/API/INativeProgressBar.h"

namespace OskUtils::Data::API {

// The desktop's own dialogs.
class AbstractNativeHelper {
public:
    virtual ~AbstractNativeHelper() = default;

    // A yes/no question that the person may silence for `expireAfter` (the checkbox);
    // while silenced, the answer is no and `checkboxChecked` comes back true.
    virtual bool ShowYesNoMessageBoxWithCheckbox(const std::string& ID, std::chrono::hours expireAfter,
                                                 const std::string& title, const std::string& instruction,
                                                 const std::string& content, const std::string& checkboxText,
                                                 bool& checkboxChecked) = 0;
    virtual bool ShowYesNoDialog(const std::string& message, const std::string& title) = 0;
    virtual void ShowInfoDialog(const std::string& message, const std::string& title) = 0;
    virtual void ShowErrorDialog(const std::string& message, const std::string& title) = 0;
    virtual std::shared_ptr<INativeProgressBar> ShowProgressBar(const std::string& title, int64_t total) = 0;
};

}  // namespace OskUtils::Data::API
