#pragma once
#include <array>
#include <string>
#include <utility>

#include "engine/Core/Event.h"
#include "engine/UI/Selectable.h"

namespace engine {

class Text;
class Graphic;

enum class InputContentType { Standard, Digits, IntegerNumber };

inline const std::array<std::pair<const char*, InputContentType>, 3>& enumEntries(InputContentType) {
    static const std::array<std::pair<const char*, InputContentType>, 3> e = {{{"Standard", InputContentType::Standard},
                                                                              {"Digits", InputContentType::Digits},
                                                                              {"IntegerNumber", InputContentType::IntegerNumber}}};
    return e;
}

// A one-line text the child or the parent can type. A press on the field focuses it;
// while focused it takes the keyboard's text, Backspace removes the last character,
// Return ends the editing and Escape puts back the text it had when the editing began.
// Pressing anywhere else ends the editing too. Every end of editing raises `onEndEdit`
// with the text; every change raises `onValueChanged`. Digits takes only 0-9;
// IntegerNumber also a leading minus. The caret stands at the end of the text.
// An on-screen keypad (OnScreenKey) types through typeText, deleteBackward and submit.
class InputField : public Selectable, public IUpdateSelectedHandler {
public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;  // shown while the text is empty and the field not focused
    InputContentType contentType = InputContentType::Standard;
    int characterLimit = 0;    // 0: no limit
    bool readOnly = false;
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    static constexpr const char* caret = "|";

    static void reflect(Fields<InputField>& f);
    void awake() override;

    const std::string& text() const { return text_; }
    // Kept to the content type and the limit; raises onValueChanged on a change.
    void setText(const std::string& text);
    void setTextWithoutNotify(const std::string& text);

    bool isFocused() const { return focused_; }
    void activateInputField();
    // Ends the editing (raising onEndEdit) when it is going on.
    void deactivateInputField();

    // Entry from the keyboard or an on-screen keypad; they focus the field first.
    void typeText(const std::string& utf8);
    void deleteBackward();
    void submit();
    void cancel();

    void onPointerDown(PointerEventData& data) override;
    void onSelect() override;
    void onDeselect() override;
    void onDisable() override;
    void onUpdateSelected() override;

private:
    bool canEdit() const { return isInteractable() && !readOnly; }
    // The allowed part of `utf8` that fits after `base`.
    std::string filtered(const std::string& base, const std::string& utf8) const;
    void change(std::string text, bool notify);
    void refresh();

    std::string text_;
    std::string original_;  // at the start of the editing, for Escape
    bool focused_ = false;
};

}  // namespace engine
