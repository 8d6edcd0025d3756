/*
 * Edits a line of text held in text_ and mirrors it into a text component. Typing, deleting and
 * setting all end in change(), which stores, redraws and then notifies; incoming text passes
 * through filtered() first. An editing session lasts while focused_ is set: activateInputField
 * opens it and deactivateInputField closes it. Pointer and selection events reach the same two
 * calls, often both for one press, so repeating either has no effect.
 */
#include "engine/UI/InputField.h"

#include "engine/Core/GameObject.h"
#include "engine/Input/Input.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/UI/Text.h"

namespace engine {

REGISTER_COMPONENT(InputField);

namespace {

// Length in bytes of the UTF-8 character that starts with `lead`.
size_t charLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    // A stray continuation byte counts as one character, so loops over malformed text still move
    // forward.
    return 1;
}

size_t charCount(const std::string& s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); i += charLength(static_cast<unsigned char>(s[i]))) ++n;
    return n;
}

// Removes the trailing continuation bytes (10xxxxxx) and then the lead byte, so a two-byte letter
// goes in one step.
void popChar(std::string& s) {
    while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
    if (!s.empty()) s.pop_back();
}

}  // namespace

void InputField::reflect(Fields<InputField>& f) {
    f.base<Selectable>()
        .field("textComponent", &InputField::textComponent)
        .field("placeholder", &InputField::placeholder)
        .field("contentType", &InputField::contentType)
        .field("characterLimit", &InputField::characterLimit)
        .field("readOnly", &InputField::readOnly)
        .field("text", &InputField::text_);
}

void InputField::awake() {
    Selectable::awake();
    // The reflected text may break the content type or the limit, so it is cut to fit here,
    // without an event.
    text_ = filtered("", text_);
    refresh();
}

std::string InputField::filtered(const std::string& base, const std::string& utf8) const {
    std::string out;
    size_t count = charCount(base);
    for (size_t i = 0; i < utf8.size();) {
        // A character cut short at the end of the string is clamped to the bytes left.
        size_t len = std::min(charLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
        std::string ch = utf8.substr(i, len);
        i += len;
        // Base and accepted characters count together: with limit 5 and base "123", typing "4567"
        // adds "45".
        if (characterLimit > 0 && count >= size_t(characterLimit)) break;
        unsigned char c = static_cast<unsigned char>(ch[0]);
        bool digit = c >= '0' && c <= '9';
        bool ok = false;
        switch (contentType) {
            case InputContentType::Standard: ok = c >= 0x20 && c != 0x7F; break;
            case InputContentType::Digits: ok = digit; break;
            // A minus passes only as the very first character: "-1-2" on an empty base gives
            // "-12".
            case InputContentType::IntegerNumber: ok = digit || (c == '-' && base.empty() && out.empty()); break;
        }
        if (!ok) continue;
        out += ch;
        ++count;
    }
    return out;
}

void InputField::change(std::string text, bool notify) {
    if (text == text_) return;
    text_ = std::move(text);
    // The display is updated before listeners run, so they see the new text on screen.
    refresh();
    if (notify) onValueChanged.invoke(text_);
}

void InputField::setText(const std::string& text) { change(filtered("", text), true); }
void InputField::setTextWithoutNotify(const std::string& text) { change(filtered("", text), false); }

void InputField::refresh() {
    if (Text* t = textComponent.get()) t->text = focused_ ? text_ + caret : text_;
    if (Graphic* p = placeholder.get()) p->setEnabled(text_.empty() && !focused_);
}

void InputField::activateInputField() {
    if (focused_ || !canEdit()) return;
    focused_ = true;
    // Saved only on entering the session; the guard above keeps a second press from replacing what
    // Escape restores.
    original_ = text_;
    refresh();
}

void InputField::deactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that ends the editing again does not raise onEndEdit
    // twice.
    focused_ = false;
    refresh();
    onEndEdit.invoke(text_);
}

void InputField::typeText(const std::string& utf8) {
    if (!canEdit()) return;
    if (!focused_) {
        select();
        // Still needed after select(), which does nothing without a current UiSystem.
        activateInputField();
    }
    change(text_ + filtered(text_, utf8), true);
}

void InputField::deleteBackward() {
    if (!canEdit()) return;
    if (!focused_) {
        select();
        activateInputField();
    }
    std::string t = text_;
    popChar(t);
    change(std::move(t), true);
}

void InputField::submit() { deactivateInputField(); }

void InputField::cancel() {
    if (!focused_) return;
    // Restored before the session closes, so onEndEdit carries the original text.
    change(original_, true);
    deactivateInputField();
}

void InputField::onPointerDown(PointerEventData& data) {
    Selectable::onPointerDown(data);
    activateInputField();
}

void InputField::onSelect() {
    Selectable::onSelect();
    activateInputField();
}

void InputField::onDeselect() {
    Selectable::onDeselect();
    deactivateInputField();
}

void InputField::onDisable() {
    Selectable::onDisable();
    deactivateInputField();
}

void InputField::onUpdateSelected() {
    if (!focused_) return;
    // Typed text goes in before Return is checked, so characters of the same frame are part of the
    // submitted text.
    if (std::string typed = Input::inputString(); !typed.empty()) typeText(typed);
    if (Input::getKeyDown(KeyCode::Backspace)) deleteBackward();
    if (Input::getKeyDown(KeyCode::Return) || Input::getKeyDown(KeyCode::KeypadEnter)) submit();
    else if (Input::getKeyDown(KeyCode::Escape)) cancel();
}

}  // namespace engine
