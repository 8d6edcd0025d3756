#include "framework/Interface/UI/RichTextLinkHandler.h"

#include "engine/Scene/ComponentRegistry.h"
#include "framework/Interface/Home/AddressOpener.h"

namespace OskUtils::Interface::UI {

std::vector<std::string> RichTextLinkHandler::linkIds(const std::string& richText) {
    std::vector<std::string> ids;
    const std::string open = "<link=";
    for (std::size_t at = richText.find(open); at != std::string::npos; at = richText.find(open, at + 1)) {
        std::size_t start = at + open.size();
        bool quoted = start < richText.size() && richText[start] == '"';
        if (quoted) ++start;
        std::size_t end = richText.find(quoted ? '"' : '>', start);
        if (end == std::string::npos) break;
        ids.push_back(richText.substr(start, end - start));
    }
    return ids;
}

void RichTextLinkHandler::onPointerClick(engine::PointerEventData&) { openLink(); }

bool RichTextLinkHandler::openLink() {
    if (!text) return false;
    // The text draws its links without their own hit areas: a click on the text stands
    // for a click on its link.
    for (const std::string& id : linkIds(text->text))
        if (id.rfind(LinkID, 0) == 0) return AddressOpener::open(URL.empty() ? AddressOpener::siteAddress() : URL);
    return false;
}

REGISTER_COMPONENT(RichTextLinkHandler);

}  // namespace OskUtils::Interface::UI
