#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Core/Math.h"
#include "engine/Render/TextAlignment.h"

namespace OskUtils::Interface {

// The look of the loading screen's text line, from the optional resource
// "loadingScreenTextConfig" (keys in any letter case). Fields a resource leaves out are
// zero or empty.
struct LoadingScreenTextConfig {
    static constexpr const char* resourceName = "loadingScreenTextConfig";

    std::string Text;
    engine::Vector3 Position;
    int FontSize = 0;
    float Width = 0;
    float Height = 0;
    engine::Color TextColor{0, 0, 0, 0};
    int SortingOrder = 0;
    std::string TextAlignment;
    // TextAlignment parsed.
    engine::TextAlignment alignment = engine::TextAlignment::Center;

    // From the resource, or the defaults (logged as JSON) when there is none.
    static LoadingScreenTextConfig GetConfig();
    engine::TextAlignment GetAlignment() const { return alignment; }

    static LoadingScreenTextConfig defaults();
    // Reads a record; a field of the wrong kind is an error line naming `file` and the field.
    static LoadingScreenTextConfig fromJson(const nlohmann::json& data, const std::string& file);
    nlohmann::json toJson() const;
};

}  // namespace OskUtils::Interface
