/*
 * Checks how the loading text settings are read from a JSON resource and how they reach the text
 * that a LoadingScreen shows. Most cases pass a JSON string to read(), which writes the file and
 * loads it afresh, then compare the fields and the console messages. Three outcomes are kept
 * apart: a missing resource gives the defaults and a log line, a readable object gives empty
 * values for whatever it omits or gets wrong, and anything else gives the defaults and an error.
 * The last case follows the settings into a text renderer and through a fade.
 */
#include "framework/Interface/Loading/LoadingScreenTextConfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Resources/Resources.h"
#include "engine/Scene/Prefab.h"
#include "framework/Interface/Loading/LoadingScreen.h"
#include "tests/support/TestWorld.h"

using OskUtils::Interface::LoadingScreenTextConfig;
using engine::Color;
using engine::LogType;
using engine::TextAlignment;
namespace fs = std::filesystem;

namespace {
// A content folder of its own whose Resources/ may hold the text resource.
struct TextConfig : ::testing::Test {
    TestWorld t;
    // Built from t.dataDir, so t has to stay declared above it: members are initialised in
    // declaration order.
    fs::path root = t.dataDir / "content";

    TextConfig() {
        // The folder starts without the text resource, so a test that never calls read() sees the
        // missing-file case.
        fs::create_directories(root / "Resources");
        engine::Resources::setContentRoot(root);
    }
    // The content root outlives the fixture, so it is put back for tests that run later in the
    // same process.
    ~TextConfig() override { engine::Resources::setContentRoot(OSK_CONTENT_DIR); }

    LoadingScreenTextConfig read(const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // on disk before GetConfig() looks for it.
        std::ofstream(root / "Resources" / "loadingScreenTextConfig.json") << text;
        // Loops write one text after another under the same file name, so whatever was loaded
        // before has to be dropped first.
        engine::Resources::unloadAll();
        return LoadingScreenTextConfig::GetConfig();
    }
};
}  // namespace

TEST_F(TextConfig, WithoutTheResourceTheDefaultsStandAndAreLoggedAsJson) {
    LoadingScreenTextConfig c = LoadingScreenTextConfig::GetConfig();
    EXPECT_EQ(c.Text, "Vă rugăm să așteptați!\nSe verifică fișierele...");
    EXPECT_EQ(c.Position, (engine::Vector3{0, -3.5f, 0}));
    EXPECT_EQ(c.FontSize, 11);
    EXPECT_EQ(c.Width, 16);
    EXPECT_EQ(c.Height, 2.5f);
    EXPECT_EQ(c.TextColor, Color::white());
    EXPECT_EQ(c.SortingOrder, 5);
    // The alignment is held as an option name; GetAlignment() turns it into the enum value.
    EXPECT_EQ(c.TextAlignment, "Center");
    EXPECT_EQ(c.GetAlignment(), TextAlignment::Center);
    auto lines = t.console.texts(LogType::Log);
    ASSERT_EQ(lines.size(), 1u);
    // Comparing parsed JSON instead of strings keeps the check independent of the spacing in the
    // log line.
    EXPECT_EQ(nlohmann::json::parse(lines[0]), c.toJson());
    EXPECT_EQ(t.console.count(LogType::Error), 0) << "the resource is optional";
}

TEST_F(TextConfig, KeysAreReadWhateverTheirLetterCase) {
    // The three texts hold the same values and differ in the case of their keys, nested ones
    // included; the last even mixes cases within one object. The value "TopLeft" keeps its
    // spelling, because only keys are matched loosely.
    for (const char* text : {
             R"({"Text": "Gata!", "Position": {"x": 1, "y": 2, "z": 3}, "FontSize": 20, "Width": 8, "Height": 1.5,
                 "TextColor": {"r": 1, "g": 0.5, "b": 0, "a": 1}, "SortingOrder": 7, "TextAlignment": "TopLeft"})",
             R"({"text": "Gata!", "position": {"X": 1, "Y": 2, "Z": 3}, "fontsize": 20, "width": 8, "height": 1.5,
                 "textColor": {"R": 1, "G": 0.5, "B": 0, "A": 1}, "sortingorder": 7, "textalignment": "TopLeft"})",
             R"({"TEXT": "Gata!", "POSITION": {"x": 1, "Y": 2, "z": 3}, "FONTSIZE": 20, "WIDTH": 8, "HEIGHT": 1.5,
                 "TEXTCOLOR": {"r": 1, "G": 0.5, "b": 0, "A": 1}, "SORTINGORDER": 7, "TEXTALIGNMENT": "TopLeft"})"}) {
        LoadingScreenTextConfig c = read(text);
        SCOPED_TRACE(text);
        EXPECT_EQ(c.Text, "Gata!");
        EXPECT_EQ(c.Position, (engine::Vector3{1, 2, 3}));
        EXPECT_EQ(c.FontSize, 20);
        EXPECT_EQ(c.Width, 8);
        EXPECT_EQ(c.Height, 1.5f);
        EXPECT_EQ(c.TextColor, (Color{1, 0.5f, 0, 1}));
        EXPECT_EQ(c.SortingOrder, 7);
        EXPECT_EQ(c.GetAlignment(), TextAlignment::TopLeft);
    }
    // The console is not cleared between rounds, so this covers all three texts at once.
    EXPECT_EQ(t.console.count(LogType::Warning) + t.console.count(LogType::Error), 0);
}

TEST_F(TextConfig, FieldsTheResourceLeavesOutAreEmpty) {
    // A resource that is present replaces the defaults as a whole and is not merged with them:
    // FontSize becomes 0 here, not the default 11.
    LoadingScreenTextConfig c = read(R"({"Text": "Doar text", "TextAlignment": "Bottom"})");
    EXPECT_EQ(c.Text, "Doar text");
    EXPECT_EQ(c.FontSize, 0);
    EXPECT_EQ(c.Width, 0);
    EXPECT_EQ(c.Position, (engine::Vector3{0, 0, 0}));
    // Alpha is zero as well, so an omitted colour is fully transparent and not black.
    EXPECT_EQ(c.TextColor, (Color{0, 0, 0, 0}));
    EXPECT_EQ(c.SortingOrder, 0);
    EXPECT_EQ(c.GetAlignment(), TextAlignment::Bottom);
}

TEST_F(TextConfig, AnAlignmentThatIsNoOptionNameBecomesCentredWithAWarning) {
    // Option names are case-sensitive.
    for (const char* name : {"middle", "center", ""}) {
        // Forgets the previous round's warning, so that the count of 1 below belongs to this name
        // alone.
        t.console.clear();
        // The raw string stops just after the opening quote of the value; the name and the closing
        // characters complete it, as in {"TextAlignment": "middle"}.
        LoadingScreenTextConfig c = read(std::string(R"({"TextAlignment": ")") + name + "\"}");
        EXPECT_EQ(c.GetAlignment(), TextAlignment::Center) << name;
        // The stored name reads "Center" too by now, so the object no longer carries the unknown
        // one.
        EXPECT_EQ(c.TextAlignment, "Center") << name;
        EXPECT_EQ(t.console.count(LogType::Warning, "Invalid TextAlignment value, defaulting to Center"), 1) << name;
    }
}

TEST_F(TextConfig, AFieldOfTheWrongKindIsReportedWithTheFileAndTheFieldAndLeftEmpty) {
    // Three kinds of mismatch: text where a number belongs, text inside a nested object, and an
    // array where an object belongs.
    LoadingScreenTextConfig c = read(R"({"Text": "Bine", "FontSize": "mare", "TextColor": {"r": 1, "g": "verde"},
                                         "Position": [1, 2], "TextAlignment": "Center"})");
    EXPECT_EQ(c.Text, "Bine");
    EXPECT_EQ(c.FontSize, 0);
    // A bad component does not discard its neighbours: r keeps its 1 although g is refused.
    EXPECT_EQ(c.TextColor.r, 1);
    EXPECT_EQ(c.TextColor.g, 0);
    EXPECT_EQ(t.console.count(LogType::Error, "Resources/loadingScreenTextConfig.json: field 'FontSize'"), 1);
    // A nested field is reported by its dotted path, so the message points at the component and
    // not just at the colour.
    EXPECT_EQ(t.console.count(LogType::Error, "Resources/loadingScreenTextConfig.json: field 'TextColor.g'"), 1);
    EXPECT_EQ(t.console.count(LogType::Error, "Resources/loadingScreenTextConfig.json: field 'Position'"), 1);
}

TEST_F(TextConfig, AFontSizeNoWholeNumberCanHoldIsReportedAndLeftEmpty) {
    // 1e300 is a valid JSON number, so its kind is right and only its size is wrong. Converting
    // such a double to an integer type is undefined in C++, so the range has to be checked before
    // the conversion.
    LoadingScreenTextConfig c = read(R"({"Text": "Bine", "FontSize": 1e300})");
    EXPECT_EQ(c.FontSize, 0);
    EXPECT_EQ(t.console.count(LogType::Error, "Resources/loadingScreenTextConfig.json: field 'FontSize': expected a whole number in range"), 1);
}

TEST_F(TextConfig, AMalformedResourceIsReportedAndTheDefaultsStandIn) {
    // The first text breaks off inside a string and is no JSON at all; the second is valid JSON,
    // but an array and not an object. Both must end in the defaults.
    for (const char* text : {R"({"Text": "fără sfârșit)", R"(["Text"])"}) {
        t.console.clear();
        LoadingScreenTextConfig c = read(text);
        EXPECT_EQ(c.FontSize, 11) << text;
        EXPECT_EQ(c.Text, LoadingScreenTextConfig::defaults().Text);
        EXPECT_EQ(t.console.count(LogType::Error, "Resources/loadingScreenTextConfig"), 1) << text;
    }
}

TEST_F(TextConfig, TheLoadingTextTakesTheResourcesLookAndFadesInToItsColour) {
    fs::create_directories(root / "templates");
    // The bg field finds its sprite by the path "Screen/Bg", so the names of the root and the
    // child must match it. The duration of 0.5 sets how far the clock must be stepped below.
    std::ofstream(root / "templates" / "Screen.json") << R"({"name": "Screen",
        "components": [{"type": "LoadingScreen", "fields": {"bg": "Screen/Bg", "duration": 0.5}}],
        "children": [{"name": "Bg", "components": [{"type": "SpriteRenderer", "fields": {"sortingLayerName": "UI"}}]}]})";
    // The returned settings are not needed; the call puts the resource in place before
    // ShowLoadingText() is called.
    read(R"({"Text": "Încărcăm...", "TextColor": {"r": 1, "g": 0.5, "b": 0, "a": 0.8}, "TextAlignment": "Right",
             "SortingOrder": 9, "Position": {"x": 1, "y": -4, "z": 0}, "FontSize": 14, "Width": 10, "Height": 2})");
    auto* screen = engine::Prefab::load("Screen")->instantiate(t.world)->getComponent<OskUtils::Interface::LoadingScreen>();
    screen->ShowLoadingText();
    engine::TextRenderer& text = *screen->textMesh;
    EXPECT_EQ(text.text, "Încărcăm...");
    // The fade starts from alpha 0 whatever the resource says; red, green and blue are already the
    // final ones.
    EXPECT_EQ(text.color, (Color{1, 0.5f, 0, 0}));
    EXPECT_EQ(text.alignment, TextAlignment::Right);
    EXPECT_EQ(text.sortingOrder, 9);
    EXPECT_EQ(text.fontSize, 14);
    EXPECT_EQ(text.rectSize, (engine::Vector2{10, 2}));
    EXPECT_EQ(text.transform().localPosition(), (engine::Vector3{1, -4, 0}));
    screen->startFadeIn();
    // 0.6 seconds is past the prefab's duration of 0.5, so the fade has ended.
    t.stepSeconds(0.6);
    // Alpha ends at 1 and not at the resource's 0.8: the fade alone decides the opacity.
    EXPECT_EQ(text.color, (Color{1, 0.5f, 0, 1})) << "its own colour, as opaque as the pictures";
}
