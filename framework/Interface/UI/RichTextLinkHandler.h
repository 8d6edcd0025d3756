#pragma once
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Scene/Fields.h"
#include "engine/UI/PointerHandlers.h"
#include "engine/UI/Text.h"

namespace OskUtils::Interface::UI {

// Opens `URL` when its rich text, marked up with <link="ID">...</link>, is clicked and
// carries a link whose ID starts with `LinkID`.
class RichTextLinkHandler : public engine::Component, public engine::IPointerClickHandler {
public:
    std::string LinkID = "SUPPORT_LINK_ID";
    // "" means the product's configured site.
    std::string URL;
    engine::Ref<engine::Text> text;

    static void reflect(engine::Fields<RichTextLinkHandler>& f) {
        f.field("LinkID", &RichTextLinkHandler::LinkID).field("URL", &RichTextLinkHandler::URL);
    }
    void awake() override { text = getComponent<engine::Text>(); }
    void onPointerClick(engine::PointerEventData& data) override;
    // True when the address was opened.
    bool openLink();

    // The IDs of the <link="..."> tags of a rich text, in order.
    static std::vector<std::string> linkIds(const std::string& richText);
};

}  // namespace OskUtils::Interface::UI
