/*
 * Connects the clickable areas of a page to the viewer's preview and detail frames. On start it
 * takes those frames from the viewer and subscribes to its page and detail events; each page shown
 * then replaces the area subscriptions. Hovering shows a preview, a click opens the detail frame
 * and mutes the areas, and the viewer's closing event wakes them again.
 */
#include "framework/Interface/VirtualRevista/Areas/AreaLoader.h"

#include <algorithm>
#include <cctype>

#include "engine/Core/Transform.h"
#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"
#include "framework/Interface/Navigation/Navigator.h"

namespace OskUtils::Interface::VirtualRevista {

void AreaLoader::start() {
    if (!revista) {
        engine::Console::logError("AreaLoader: the field revista is not set", this);
        return;
    }
    // The frames belong to the viewer; whatever these fields held before is overwritten.
    previewHolder = revista->previewFrame;
    previewRenderer = revista->previewImage;
    detailedHolder = revista->detailViewHolder;
    detailedRenderer = revista->detailView;
    if (revista->pageNumberField) {
        // The parent of the number is what gets hidden later, so everything under it goes too; a
        // number without a parent leaves the field null and stays visible.
        engine::Transform* parent = revista->pageNumberField->transform().parent();
        pageNumberField = parent ? &parent->gameObject() : nullptr;
    }
    // The page number passed along is ignored because onPageShown asks the viewer for the current
    // one.
    pageChanged_ = revista->PageChanged.add(*this, [this](int) { onPageShown(); });
    detailView_ = revista->DetailedViewEnabled.add(*this, [this](bool active) { onDetailView(active); });
    // The viewer may have shown its first page before this loader started.
    if (revista->isInitialized && revista->currentDefinition()) onPageShown();
}

void AreaLoader::onDestroy() {
    if (!revista) return;
    revista->PageChanged.remove(pageChanged_);
    revista->DetailedViewEnabled.remove(detailView_);
}

void AreaLoader::onPageShown() {
    if (!areaManager || !revista) return;
    int page = revista->CurrentPageNumber();
    std::optional<VirtualRevistAreas> metadata = areaManager->LoadPageMetadata(page);
    if (!metadata) {
        // A page without metadata still drops the previous page's areas, so their hovers and
        // clicks no longer act here.
        forgetAreas();
        engine::Console::logWarning("No metadata found for page " + std::to_string(page), this);
        return;
    }
    // Must come before the loop, since it empties the two lists the loop fills.
    forgetAreas();
    for (ClickablePageArea* area : areaManager->CreatePageAreas(*metadata)) {
        AreaSubscriptions s{area};
        s.click = area->OnAreaClick.add(*this, [this](const std::string& name) { onAreaClick(name); });
        s.over = area->OnAreaOver.add(*this, [this](const std::string& name) { onAreaOver(name); });
        s.exit = area->OnAreaExit.add(*this, [this] {
            if (previewHolder) previewHolder->setActive(false);
        });
        subscriptions_.push_back(s);
        pageAreas.emplace_back(area);
    }
}

void AreaLoader::forgetAreas() {
    for (auto& s : subscriptions_) {
        // An empty reference has no events left to unsubscribe from.
        if (!s.area) continue;
        s.area->OnAreaClick.remove(s.click);
        s.area->OnAreaOver.remove(s.over);
        s.area->OnAreaExit.remove(s.exit);
    }
    subscriptions_.clear();
    pageAreas.clear();
}

// An open detail view is closed through the viewer, so that its navigation and hover
// come back with it.
void AreaLoader::onAreaOver(const std::string& name) {
    // The hover that closes an open detail view shows no preview itself; that takes another hover.
    if (detailedHolder && detailedHolder->activeSelf()) {
        if (revista) revista->DoCloseDetails(nullptr, OskUtils::Events::MouseEventType::CLICK);
        else detailedHolder->setActive(false);
        return;
    }
    if (previewRenderer) previewRenderer->sprite = imageOf(name);
    if (previewHolder) previewHolder->setActive(true);
}

void AreaLoader::onAreaClick(const std::string& name) {
    for (auto& area : pageAreas) {
        if (!area) continue;
        // Areas stay muted while the details are open, until onDetailView(false) turns capturing
        // back on.
        area->CaptureEvents = false;
        area->ShowOverlay(false);
    }
    if (pageNumberField) pageNumberField->setActive(false);
    if (previewHolder) previewHolder->setActive(false);
    if (detailedHolder) detailedHolder->setActive(true);
    if (gameCloseButton) gameCloseButton->setActive(false);
    if (detailedRenderer) detailedRenderer->sprite = imageOf(name);
}

void AreaLoader::onDetailView(bool active) {
    if (gameCloseButton) gameCloseButton->setActive(!active);
    // Only closing goes further and brings back what onAreaClick switched off; the preview waits
    // for the next hover.
    if (active) return;
    if (pageNumberField) pageNumberField->setActive(true);
    for (auto& area : pageAreas)
        if (area) area->CaptureEvents = true;
}

// Finds the picture for an area name, in the atlas if the viewer uses one, otherwise in a folder
// named after the current scene. The result is null without a viewer or without the atlas it asks
// for.
std::shared_ptr<engine::Sprite> AreaLoader::imageOf(const std::string& name) const {
    if (!revista) return nullptr;
    if (revista->useAtlas) return revista->spriteAtlas ? revista->spriteAtlas->getSprite(name) : nullptr;
    std::string scene = Navigation::Navigator::getInstance().currentScene();
    // Only the folder is lowercased, so scene "Issue_A" reads from "issue_a/" while the name keeps
    // its case. The unsigned char matters because std::tolower is undefined for negative values.
    std::transform(scene.begin(), scene.end(), scene.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return revista->images().load(scene + "/", name);
}

REGISTER_COMPONENT(AreaLoader);

}  // namespace OskUtils::Interface::VirtualRevista
