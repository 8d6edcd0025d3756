#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// A modal message box of the desktop (SDL's), with the buttons given, first one the
// default. Returns the index of the button chosen, or -1 when no box could be shown
// (no display: the headless run) or it was closed without a choice.
class MessageDialog {
public:
    enum class Kind { Info, Warning, Error };
    struct Request {
        Kind kind = Kind::Info;
        std::string title;
        std::string message;
        std::vector<std::string> buttons;
    };
    using Presenter = std::function<int(const Request&)>;

    static int show(const Request& request);
    // Tests answer in place of a person; an empty presenter restores the desktop's.
    static void setPresenter(Presenter presenter);
};

}  // namespace engine
