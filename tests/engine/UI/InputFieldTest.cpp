/*
 * Checks a text field that filters what is typed, reports each change and the end of an edit, and
 * shares the selection with the other widgets. Input travels as queued events that a world step
 * delivers to the focused field, and the fixture records both kinds of report in order. The last
 * test calls a bare field directly, without scene or focus.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/UI/Button.h"
#include "engine/UI/InputField.h"
#include "engine/UI/Text.h"
#include "engine/UI/UiSystem.h"
#include "tests/engine/UI/UiFixture.h"

using namespace engine;

namespace {

// A page-number field (digits only, at most 3) in the middle, a placeholder in it, a
// button below it and keypad keys 7 and Backspace on the right.
const char* scene = R"({"objects": [
  {"name": "UI", "components": [{"type": "Canvas"}], "children": [
    {"name": "Page", "components": [
       {"type": "RectTransform", "fields": {"sizeDelta": [300, 80]}},
       {"type": "Image"},
       {"type": "InputField", "fields": {"textComponent": "UI/Page/Text", "placeholder": "UI/Page/Placeholder",
                                         "contentType": "Digits", "characterLimit": 3, "text": "12"}}],
     "children": [
       {"name": "Text", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                                       {"type": "Text", "fields": {"raycastTarget": false}}]},
       {"name": "Placeholder", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                                              {"type": "Text", "fields": {"text": "Pagina...", "raycastTarget": false}}]}]},
    {"name": "Go", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [200, 80], "anchoredPosition": [0, -200]}},
                                  {"type": "Image"}, {"type": "Button"}]},
    {"name": "Key7", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [80, 80], "anchoredPosition": [500, 0]}},
                                    {"type": "Image"}, {"type": "OnScreenKey", "fields": {"key": "7"}}]},
    {"name": "KeyBack", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [80, 80], "anchoredPosition": [600, 0]}},
                                       {"type": "Image"}, {"type": "OnScreenKey", "fields": {"key": "Backspace"}}]}]}
]})";

class InputFieldEditing : public UiTest {
protected:
    InputFieldEditing() {
        tw.loadSceneText(scene);
        tw.step();
        // Attached after the scene's text of 12 is loaded, so both lists start empty and hold only
        // what the test causes.
        field().onEndEdit.add([this](std::string t) { ended.push_back(t); });
        field().onValueChanged.add([this](std::string t) { changed.push_back(t); });
    }
    // The field ends its edit when the world tears it down, after these lists are gone.
    ~InputFieldEditing() override {
        field().onEndEdit.clear();
        field().onValueChanged.clear();
    }
    InputField& field() { return component<InputField>("UI/Page"); }
    // Sends the whole string as one text event and steps once, so several characters reach the
    // field together in the same frame. Without the step the event would still be waiting in the
    // queue when the test looks at the field.
    void type(const std::string& text) {
        InputEvent e;
        e.kind = InputEvent::Kind::Text;
        e.text = text;
        tw.input.push(e);
        tw.step();
    }
    std::vector<std::string> ended, changed;
};

}  // namespace

TEST_F(InputFieldEditing, TypedDigitsEndWithReturn) {
    click(centreOf("UI/Page"));
    EXPECT_TRUE(field().isFocused());
    tw.pressKey(KeyCode::Backspace);
    tw.pressKey(KeyCode::Backspace);
    type("4");
    type("2");
    tw.pressKey(KeyCode::Return);
    EXPECT_EQ(ended, (std::vector<std::string>{"42"}));
    // Every edit is reported with the full text after it, the empty one included: 12 loses its 2,
    // then its 1, and grows again to 42. The end of the edit is reported once, with the final text
    // only.
    EXPECT_EQ(changed, (std::vector<std::string>{"1", "", "4", "42"}));
    EXPECT_FALSE(field().isFocused());
    EXPECT_EQ(field().text(), "42");
}

TEST_F(InputFieldEditing, DigitsOnlyFieldDropsEverythingElseAndKeepsItsLimit) {
    click(centreOf("UI/Page"));
    // Characters are judged one by one instead of the input being refused as a whole: a is
    // dropped, 3 makes 123, and the later digits find the field full.
    type("a3-b.45 6");
    EXPECT_EQ(field().text(), "123") << "12 plus the 3; the limit is three";
    field().contentType = InputContentType::IntegerNumber;
    field().characterLimit = 0;
    // Text set by code passes the same filter. The leading minus stays, x goes, and the second
    // minus goes because it is not at the front.
    field().setText("-7x-8");
    EXPECT_EQ(field().text(), "-78");
}

TEST_F(InputFieldEditing, PressingElsewhereEndsTheEditing) {
    click(centreOf("UI/Page"));
    type("5");
    click(centreOf("UI/Go"));
    EXPECT_EQ(ended, (std::vector<std::string>{"125"}));
    EXPECT_FALSE(field().isFocused());
    // The press must also take the selection away from the field, not merely end its edit.
    EXPECT_NE(UiSystem::currentSelectedObject(), &object("UI/Page"));
}

TEST_F(InputFieldEditing, EscapePutsBackTheTextItHad) {
    click(centreOf("UI/Page"));
    type("9");
    tw.pressKey(KeyCode::Escape);
    EXPECT_EQ(field().text(), "12");
    // Cancelling still reports an end of the edit, with the restored text, so a listener can't
    // take the event alone as a sign of new input.
    EXPECT_EQ(ended, (std::vector<std::string>{"12"}));
}

TEST_F(InputFieldEditing, KeysWithoutFocusGoNowhere) {
    type("3");
    // Return without focus has no edit to end, so nothing is reported.
    tw.pressKey(KeyCode::Return);
    EXPECT_EQ(field().text(), "12");
    EXPECT_TRUE(ended.empty());
}

TEST_F(InputFieldEditing, OnScreenKeysTypeIntoTheSelectedField) {
    click(centreOf("UI/Page"));
    // Pressing Go ends the edit, but pressing an on-screen key must not, or the key would have no
    // field left to type into. Backspace turns 12 into 1, and the 7 makes 17.
    click(centreOf("UI/KeyBack"));
    click(centreOf("UI/Key7"));
    EXPECT_EQ(field().text(), "17");
    EXPECT_TRUE(field().isFocused()) << "the keys leave the field selected";
    tw.pressKey(KeyCode::Return);
    EXPECT_EQ(ended, (std::vector<std::string>{"17"}));
}

TEST_F(InputFieldEditing, ShowsItsTextWithACaretAndThePlaceholderWhenEmpty) {
    auto& shown = component<Text>("UI/Page/Text");
    auto& placeholder = component<Text>("UI/Page/Placeholder");
    EXPECT_EQ(shown.text, "12");
    EXPECT_FALSE(placeholder.enabled());
    click(centreOf("UI/Page"));
    // The caret is added only to the text on display; the field's own text doesn't contain it, as
    // the other tests on a focused field show.
    EXPECT_EQ(shown.text, std::string("12") + InputField::caret);
    field().setText("");
    // Return ends the edit, so neither the caret nor any text is left on display and the
    // placeholder can take its place.
    tw.pressKey(KeyCode::Return);
    EXPECT_EQ(shown.text, "");
    EXPECT_TRUE(placeholder.enabled());
}

TEST_F(InputFieldEditing, FieldThatIsNotInteractableTakesNoFocus) {
    field().setInteractable(false);
    click(centreOf("UI/Page"));
    // The typed digit shows that the field is closed to input as well as to focus; 125 would fit
    // the limit of three.
    type("5");
    EXPECT_FALSE(field().isFocused());
    EXPECT_EQ(field().text(), "12");
}

TEST(InputFieldText, BackspaceRemovesAWholeCharacter) {
    TestWorld tw;
    GameObject& go = tw.world.createObject("Name");
    auto& field = go.addComponent<InputField>();
    field.typeText("Ană");
    EXPECT_EQ(field.text(), "Ană");
    // In UTF-8 the last letter takes two bytes. Removing a single byte would leave half a
    // character behind, so the field must step back to where the character begins.
    field.deleteBackward();
    EXPECT_EQ(field.text(), "An");
}
