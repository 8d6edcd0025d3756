/*
 * Keeps an index into a list of texts and draws the chosen one. The buttons and the
 * CurrentOptionIndex setter raise OnOptionChanged, while SetOptionWithoutEvent only redraws; a bad
 * index throws before anything changes.
 */
#include "framework/Interface/UI/TextOptionsUI.h"

#include <algorithm>

#include "engine/Scene/ComponentRegistry.h"
#include "framework/Common/Exceptions.h"

namespace OskUtils::Interface::UI {

REGISTER_COMPONENT(TextOptionsUI);

void TextOptionsUI::start() {
    auto step = [this](int delta) {
        // With three options `last` is 2, so a step to the right from 2 stays at 2.
        int last = std::max(0, int(Options.size()) - 1);
        CurrentOptionIndex(std::clamp(index_ + delta, 0, last));
    };
    if (LeftButton) LeftButton->onClick.add(*this, [step] { step(-1); });
    if (RightButton) RightButton->onClick.add(*this, [step] { step(1); });
    RenderOption();
}

void TextOptionsUI::checkIndex(int index) const {
    if (index < 0 || index >= int(Options.size()))
        throw Common::ArgumentException("Invalid option index, must be between 0 and " + std::to_string(Options.size()));
}

void TextOptionsUI::CurrentOptionIndex(int index) {
    checkIndex(index);
    index_ = index;
    RenderOption();
    OnOptionChanged.invoke(index_, Options[size_t(index_)]);
}

std::string TextOptionsUI::TextOption() const {
    // SetOptions leaves the index alone, so a shorter list can put it out of range; the text is
    // then empty.
    return index_ >= 0 && index_ < int(Options.size()) ? Options[size_t(index_)] : std::string();
}

void TextOptionsUI::SetOptions(std::vector<std::string> options) {
    Options = std::move(options);
    RenderOption();
}

void TextOptionsUI::SetOptionWithoutEvent(int index) {
    checkIndex(index);
    index_ = index;
    RenderOption();
}

void TextOptionsUI::SetOptionWithoutEvent(const std::string& text) {
    auto it = std::find(Options.begin(), Options.end(), text);
    if (it == Options.end()) throw Common::ArgumentException("Option not found in options list: " + text);
    SetOptionWithoutEvent(int(it - Options.begin()));
}

void TextOptionsUI::RenderOption() {
    if (LeftButton) LeftButton->setInteractable(index_ > 0);
    // The size is made an int before the subtraction: for an empty list this gives -1, where the
    // unsigned size would wrap round and enable the button.
    if (RightButton) RightButton->setInteractable(index_ < int(Options.size()) - 1);
    if (TextElement) TextElement->text = TextOption();
}

}  // namespace OskUtils::Interface::UI
