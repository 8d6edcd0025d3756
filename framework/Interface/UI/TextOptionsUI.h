#pragma once
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Scene/Fields.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"

namespace OskUtils::Interface::UI {

// Shows one of a list of texts, with a left and a right button to step through them.
class TextOptionsUI : public engine::Component {
public:
    engine::Event<int, const std::string&> OnOptionChanged;
    engine::Ref<engine::Button> LeftButton, RightButton;
    engine::Ref<engine::Text> TextElement;
    std::vector<std::string> Options;

    static void reflect(engine::Fields<TextOptionsUI>& f) {
        f.field("LeftButton", &TextOptionsUI::LeftButton)
            .field("RightButton", &TextOptionsUI::RightButton)
            .field("TextElement", &TextOptionsUI::TextElement)
            .field("Options", &TextOptionsUI::Options)
            .field("CurrentOptionIndex", &TextOptionsUI::index_);
    }

    int CurrentOptionIndex() const { return index_; }
    // Raises OnOptionChanged; throws for an index outside the options.
    void CurrentOptionIndex(int index);
    std::string TextOption() const;
    void SetOptions(std::vector<std::string> options);
    void SetOptionWithoutEvent(int index);
    void SetOptionWithoutEvent(const std::string& text);

    void start() override;

private:
    void checkIndex(int index) const;
    void RenderOption();
    int index_ = 0;
};

}  // namespace OskUtils::Interface::UI
