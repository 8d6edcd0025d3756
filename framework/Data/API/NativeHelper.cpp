/*
 * Forwards dialog calls to an exchangeable helper and ties a download to a progress window. During
 * a download, the tool's callbacks write percent and remaining time into a shared meter, and a
 * routine resumed each frame copies them to the window until the tool is no longer busy. The
 * window's cancel event travels the other way, to the tool. The single instance picks its helper
 * anew whenever it is fetched.
 */
#include "framework/Data/API/NativeHelper.h"

#include <atomic>
#include <mutex>

#include "engine/Platform/Application.h"
#include "framework/Common/Exceptions.h"
#include "framework/Common/StandaloneCoroutineHelper.h"
#include "framework/Data/API/LinuxNativeHelper.h"

namespace OskUtils::Data::API {

namespace {
void requireDesktop() {
    if (engine::Application::isMobilePlatform())
        throw Common::NotSupportedException("NativeHelper is only supported on Windows and MacOS.");
}

// Returned by reference so that the same function serves reading and replacing; an empty pointer
// means no replacement is set.
std::shared_ptr<AbstractNativeHelper>& override() {
    static std::shared_ptr<AbstractNativeHelper> helper;
    return helper;
}
}  // namespace

NativeHelper::NativeHelper() {
    requireDesktop();
    platform_ = std::make_shared<LinuxNativeHelper>();
    helper_ = platform_;
}

NativeHelper& NativeHelper::Instance() {
    requireDesktop();
    static NativeHelper* instance = new NativeHelper();  // lives for the process
    // Chosen on each call, not once, so setHelperForTests() takes effect at the next Instance(),
    // also for references obtained earlier, as they name the same object.
    instance->helper_ = override() ? override() : instance->platform_;
    return *instance;
}

void NativeHelper::setHelperForTests(std::shared_ptr<AbstractNativeHelper> helper) { override() = std::move(helper); }

bool NativeHelper::ShowYesNoMessageBoxWithCheckbox(const std::string& ID, std::chrono::hours expireAfter,
                                                   const std::string& title, const std::string& instruction,
                                                   const std::string& content, const std::string& checkboxText,
                                                   bool& checkboxChecked) {
    return helper_->ShowYesNoMessageBoxWithCheckbox(ID, expireAfter, title, instruction, content, checkboxText,
                                                    checkboxChecked);
}
bool NativeHelper::ShowYesNoDialog(const std::string& message, const std::string& title) {
    return helper_->ShowYesNoDialog(message, title);
}
void NativeHelper::ShowInfoDialog(const std::string& message, const std::string& title) {
    helper_->ShowInfoDialog(message, title);
}
void NativeHelper::ShowErrorDialog(const std::string& message, const std::string& title) {
    helper_->ShowErrorDialog(message, title);
}
std::shared_ptr<INativeProgressBar> NativeHelper::ShowProgressBar(const std::string& title, int64_t total) {
    return helper_->ShowProgressBar(title, total);
}

std::shared_ptr<INativeProgressBar> NativeHelper::GetProgressBarInstance() const {
    requireDesktop();
    // Null before the first Download(); afterwards the latest window, even when it has already
    // closed.
    return progressBar_;
}

// Carries the readings between threads: the number can be atomic, but the string needs the mutex.
struct NativeHelper::Meter {
    std::atomic<int> percent{0};
    std::mutex lock;
    std::string eta;
};

std::shared_ptr<CurlHelper> NativeHelper::Download(const std::string& url, const std::filesystem::path& fileName) {
    requireDesktop();
    auto curl = std::make_shared<CurlHelper>();
    auto meter = std::make_shared<Meter>();
    // The tool's meter is read on another thread; the window is fed on this one.
    curl->Progress.add([meter](CurlHelper&, int p) { meter->percent.store(p); });
    curl->ETAChanged.add([meter](CurlHelper&, const std::string& left) {
        std::lock_guard<std::mutex> hold(meter->lock);
        meter->eta = left;
    });
    progressBar_ = ShowProgressBar("Downloading the update", 100);
    progressBar_->SetText(fileName.filename().string(), 0);
    // progressBar_ keeps the window object after the download has ended, so a strong pointer in
    // its cancel handler would keep the tool alive as well.
    std::weak_ptr<CurlHelper> weak = curl;
    progressBar_->OnCancel.add([weak] {
        if (auto c = weak.lock()) c->Cancel();
    });
    // Started after the handlers are attached, so that early reports aren't missed, and before the
    // routine, which closes the window as soon as it finds the tool idle.
    curl->Download(url, fileName, true);
    Common::StandaloneCoroutineHelper::StartCoroutine(Follow(curl, progressBar_, meter), "CURL_PROGRESS",
                                                      Common::StandaloneCoroutineHelper::DestroyMode::DELAYED, false);
    return curl;
}

// The pointers are taken by value because the routine outlives the Download() call that starts it.
// A later download replaces progressBar_, yet this routine keeps feeding and closing its own
// window.
engine::Routine NativeHelper::Follow(std::shared_ptr<CurlHelper> curl, std::shared_ptr<INativeProgressBar> bar,
                                     std::shared_ptr<Meter> meter) {
    while (curl->IsBusy()) {
        bar->UpdateProgress(meter->percent.load());
        {
            // The inner block ends the lock before the routine suspends; held across the wait, it
            // would stall the tool's thread for a frame.
            std::lock_guard<std::mutex> hold(meter->lock);
            if (!meter->eta.empty()) bar->SetText("Time left: " + meter->eta, 1);
        }
        co_await engine::nextFrame();
    }
    // The loop looks at IsBusy() alone, so success, failure and cancelling all close the window
    // here.
    bar->Close();
}

}  // namespace OskUtils::Data::API
