#pragma once
#include <filesystem>
#include <memory>

#include "framework/Data/API/AbstractNativeHelper.h"
#include "framework/Data/API/CurlHelper.h"

namespace OskUtils::Data::API {

// The desktop's dialogs through the platform's helper, and a download with its progress
// window. Phones and tablets have neither: creating it fails as not supported.
class NativeHelper : public AbstractNativeHelper {
public:
    static NativeHelper& Instance();
    // Tests put a helper of their own in; none gives the platform's again.
    static void setHelperForTests(std::shared_ptr<AbstractNativeHelper> helper);

    AbstractNativeHelper& Helper() const { return *helper_; }

    bool ShowYesNoMessageBoxWithCheckbox(const std::string& ID, std::chrono::hours expireAfter, const std::string& title,
                                         const std::string& instruction, const std::string& content,
                                         const std::string& checkboxText, bool& checkboxChecked) override;
    bool ShowYesNoDialog(const std::string& message, const std::string& title) override;
    void ShowInfoDialog(const std::string& message, const std::string& title) override;
    void ShowErrorDialog(const std::string& message, const std::string& title) override;
    std::shared_ptr<INativeProgressBar> ShowProgressBar(const std::string& title, int64_t total) override;

    // Starts the download into `fileName` with a progress window that follows it and
    // cancels it; the window closes when the download ends.
    std::shared_ptr<CurlHelper> Download(const std::string& url, const std::filesystem::path& fileName);
    std::shared_ptr<INativeProgressBar> GetProgressBarInstance() const;

private:
    NativeHelper();
    struct Meter;
    engine::Routine Follow(std::shared_ptr<CurlHelper> curl, std::shared_ptr<INativeProgressBar> bar,
                           std::shared_ptr<Meter> meter);

    std::shared_ptr<AbstractNativeHelper> platform_;
    std::shared_ptr<AbstractNativeHelper> helper_;
    std::shared_ptr<INativeProgressBar> progressBar_;
};

}  // namespace OskUtils::Data::API
