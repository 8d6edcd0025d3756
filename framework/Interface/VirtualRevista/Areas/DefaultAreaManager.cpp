/*
 * Loads the areas of a double page from a text resource and puts clickable objects for them into
 * the world. A caller first uses LoadPageMetadata, which also removes the previous areas, and then
 * hands the result to CreatePageAreas. Each object made is remembered in _pageAreas, the list
 * Clear works from.
 */
#include "framework/Interface/VirtualRevista/Areas/DefaultAreaManager.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Platform/Console.h"
#include "engine/Resources/Resources.h"
#include "engine/Scene/ComponentRegistry.h"
#include "framework/Interface/VirtualRevista/Areas/AreaMetadataReader.h"

namespace OskUtils::Interface::VirtualRevista {

std::optional<VirtualRevistAreas> DefaultAreaManager::LoadPageMetadata(int pageNumber) {
    // Dropping the lowest bit gives both halves of a double page the same text: 4 and 5 both read
    // Page4.
    int n = pageNumber & ~1;
    std::string page = std::to_string(n);
    engine::Console::log("[DefaultAreaManager]Loading metadata from page " + page + "!", this);
    // Done before the text is looked up, so a page without metadata does not keep the areas of the
    // page before.
    Clear();
    std::string path = JsonPath + "/Page" + page;
    std::optional<std::string> text = engine::Resources::loadText(path);
    if (!text) {
        engine::Console::log("[DefaultAreaManager]" + path + ".json not exits!", this);
        return std::nullopt;
    }
    AreaMetadataReader::Result read = AreaMetadataReader::read(*text, path + ".json");
    if (!read.areas) {
        std::string why = read.problems.empty() ? "" : " (" + read.problems.front() + ")";
        engine::Console::logError("[DefaultAreaManager]Could not load metadata from page " + page + why, this);
        return std::nullopt;
    }
    // These belong to single entries that were left out; the remaining areas are still returned.
    for (const std::string& problem : read.problems) engine::Console::logError("[DefaultAreaManager]" + problem, this);
    return read.areas;
}

// The objects are switched off at once, so that nothing picks or finds them before the
// end of the frame takes them away.
void DefaultAreaManager::Clear() {
    for (auto& area : _pageAreas) {
        // A handle is empty when its object has already gone.
        if (!area) continue;
        area->gameObject().setActive(false);
        world().destroy(area->gameObject());
    }
    _pageAreas.clear();
}

std::vector<ClickablePageArea*> DefaultAreaManager::CreatePageAreas(const VirtualRevistAreas& collection) {
    std::vector<ClickablePageArea*> made;
    for (const VirtualRevistArea& area : collection.Areas()) made.push_back(CreatePageArea(area));
    return made;
}

ClickablePageArea* DefaultAreaManager::CreatePageArea(const VirtualRevistArea& area) {
    engine::GameObject& object = world().createObject("ClickableArea_" + area.Metadata());
    auto& clickable = object.addComponent<ClickablePageArea>();
    const AreaRect& r = area.Rect();
    clickable.InitArea(r.x, r.y, r.width, r.height, area.Metadata());
    // Without this entry Clear would not find the object and it would stay on the next page.
    _pageAreas.emplace_back(&clickable);
    return &clickable;
}

REGISTER_COMPONENT(DefaultAreaManager);

}  // namespace OskUtils::Interface::VirtualRevista
