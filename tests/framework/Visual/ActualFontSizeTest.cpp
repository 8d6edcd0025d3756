/*
 * Checks that ActualFontSize puts the size a best-fit text settled on into its FontSize field, for
 * canvas text and for world text alike. Both tests give the text a size range, step the world, and
 * then compare FontSize with the text's own fontSizeUsed(). The step has to come before the
 * comparison, since the value is produced by a frame and not by setting the text.
 */
#include "framework/Visual/ActualFontSize.h"

#include <gtest/gtest.h>

#include "engine/Render/TextRenderer.h"
#include "engine/UI/Text.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Visual;

TEST(ActualFontSize, ReportsTheSizeTheSelfFittingTextChose) {
    TestWorld t;
    t.loadSceneText(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Label", "components": [
            {"type": "RectTransform", "fields": {"sizeDelta": [300, 60]}},
            {"type": "Text", "fields": {"text": "Da", "bestFit": true, "fontSizeMin": 4, "fontSizeMax": 200}},
            {"type": "ActualFontSize"}]}]}]})");
    auto& text = *t.find("Canvas/Label")->getComponent<engine::Text>();
    auto& size = *t.find("Canvas/Label")->getComponent<ActualFontSize>();
    t.step();
    // Kept by value, because FontSize changes once the longer text is set. Landing strictly
    // between 4 and 200 shows a real fit and not a clamped end of the range.
    float shortText = size.FontSize;
    EXPECT_FLOAT_EQ(shortText, text.fontSizeUsed());
    EXPECT_LT(shortText, 200);
    EXPECT_GT(shortText, 4);
    text.text = "Aceasta este o propoziție mult mai lungă";
    t.step(2);
    EXPECT_FLOAT_EQ(size.FontSize, text.fontSizeUsed());
    EXPECT_LT(size.FontSize, shortText);
}

TEST(ActualFontSize, ReadsWorldTextToo) {
    TestWorld t;
    auto& go = t.world.createObject("Label");
    auto& text = go.addComponent<engine::TextRenderer>();
    text.text = "Bună ziua";
    text.bestFit = true;
    text.fontSizeMin = 2;
    text.fontSizeMax = 40;
    auto& size = go.addComponent<ActualFontSize>();
    t.step();
    EXPECT_FLOAT_EQ(size.FontSize, text.fontSizeUsed());
    EXPECT_GT(size.FontSize, 2);
}
