/*
 * Fixes the generic area manager to areas read from JSON resources and owns the list of clickable
 * objects it has made.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/Core/Ref.h"
#include "engine/Scene/Fields.h"
#include "framework/Interface/VirtualRevista/Areas/GenericAreaManager.h"
#include "framework/Interface/VirtualRevista/Areas/VirtualRevistAreas.h"

namespace OskUtils::Interface::VirtualRevista {

// Areas from one JSON text per double page: JsonPath + "/Page" + the even page number.
class DefaultAreaManager : public GenericAreaManager<VirtualRevistAreas, VirtualRevistArea> {
public:
    std::string JsonPath;

    static void reflect(engine::Fields<DefaultAreaManager>& f) { f.field("JsonPath", &DefaultAreaManager::JsonPath); }

    // Nullopt when the text is absent or unreadable as a list of areas; an existing but empty list
    // gives an empty collection.
    std::optional<VirtualRevistAreas> LoadPageMetadata(int pageNumber) override;
    void Clear() override;
    std::vector<ClickablePageArea*> CreatePageAreas(const VirtualRevistAreas& collection) override;
    ClickablePageArea* CreatePageArea(const VirtualRevistArea& area) override;

    const std::vector<engine::Ref<ClickablePageArea>>& PageAreas() const { return _pageAreas; }

private:
    // Handles, not plain pointers, so Clear can tell which objects are already gone.
    std::vector<engine::Ref<ClickablePageArea>> _pageAreas;
};

}  // namespace OskUtils::Interface::VirtualRevista
