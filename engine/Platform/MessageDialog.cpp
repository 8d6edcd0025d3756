/*
 * Shows a message box and gives back the index of the button pressed. A request goes to the
 * installed presenter if there is one, otherwise to SDL, where a failure is logged and reported as
 * -1.
 */
#include "engine/Platform/MessageDialog.h"

#include <SDL.h>

#include "engine/Platform/Console.h"

namespace engine {

namespace {
MessageDialog::Presenter& presenter() {
    static MessageDialog::Presenter p;
    return p;
}

int showWithSdl(const MessageDialog::Request& request) {
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (size_t i = 0; i < request.buttons.size(); ++i) {
        // Return chooses the first button and Escape the last: of three, 0 and 2. A lone button
        // gets Return only.
        Uint32 flags = i == 0 ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
        if (i + 1 == request.buttons.size() && request.buttons.size() > 1) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        // The index serves as the button's id, so SDL's answer needs no translation.
        buttons.push_back({flags, int(i), request.buttons[i].c_str()});
    }
    Uint32 kind = request.kind == MessageDialog::Kind::Error     ? SDL_MESSAGEBOX_ERROR
                  : request.kind == MessageDialog::Kind::Warning ? SDL_MESSAGEBOX_WARNING
                                                                 : SDL_MESSAGEBOX_INFORMATION;
    SDL_MessageBoxData data{kind, nullptr, request.title.c_str(), request.message.c_str(), int(buttons.size()),
                            buttons.data(), nullptr};
    int chosen = -1;
    if (SDL_ShowMessageBox(&data, &chosen) != 0) {
        Console::logWarning(std::string("No message box could be shown (") + SDL_GetError() + "): " + request.title);
        return -1;
    }
    return chosen;
}
}  // namespace

int MessageDialog::show(const Request& request) {
    if (presenter()) return presenter()(request);
    return showWithSdl(request);
}

void MessageDialog::setPresenter(Presenter p) { presenter() = std::move(p); }

}  // namespace engine
