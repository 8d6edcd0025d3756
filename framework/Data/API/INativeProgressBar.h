#pragma once
#include <cstdint>
#include <string>

#include "engine/Core/Event.h"

namespace OskUtils::Data::API {

// A progress window of the desktop: shown, fed, closed on the main thread.
class INativeProgressBar {
public:
    virtual ~INativeProgressBar() = default;

    engine::Event<> OnCancel;

    virtual bool IsShowing() const = 0;
    virtual void Show(const std::string& title, int64_t total) = 0;
    virtual void UpdateProgress(int64_t value) = 0;
    virtual void SetText(const std::string& text, int lineIndex) = 0;
    virtual void Close() = 0;
};

}  // namespace OskUtils::Data::API
