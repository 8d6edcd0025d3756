// Fuzzes the loading screen's text configuration: the text as the resource
// "loadingScreenTextConfig", read as the loading screen reads it, and its values put on a
// text line as the loading screen does. Nothing is caught; neither does the loading screen.
#include <cstdint>

#include "engine/Core/World.h"
#include "engine/Render/TextRenderer.h"
#include "framework/Interface/Loading/LoadingScreenTextConfig.h"
#include "tests/fuzz/FuzzContent.h"

using OskUtils::Interface::LoadingScreenTextConfig;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzContent::get().write(std::string("Resources/") + LoadingScreenTextConfig::resourceName + ".json", data, size);
    LoadingScreenTextConfig config = LoadingScreenTextConfig::GetConfig();
    engine::World world;
    engine::GameObject& line = world.createObject("LoadingText");
    auto& text = line.addComponent<engine::TextRenderer>();
    text.sortingOrder = config.SortingOrder;
    text.alignment = config.GetAlignment();
    text.color = engine::Color{config.TextColor.r, config.TextColor.g, config.TextColor.b, 0};
    text.text = config.Text;
    text.fontSize = float(config.FontSize);
    line.transform().setLocalPosition(config.Position);
    text.rectSize = {config.Width, config.Height};
    (void)config.toJson();
    return 0;
}
