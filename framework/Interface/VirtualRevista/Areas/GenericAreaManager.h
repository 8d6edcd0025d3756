#pragma once
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/Core/Component.h"
#include "framework/Interface/VirtualRevista/Areas/ClickablePageArea.h"
#include "framework/Interface/VirtualRevista/Areas/IAreaDefinition.h"
#include "framework/Interface/VirtualRevista/Areas/IMetadataCollection.h"

namespace OskUtils::Interface::VirtualRevista {

// Reads a page's area metadata and makes the clickable areas of it. The returned
// components are fresh; callers keep them as handles.
template <class TCollection, class TArea>
class GenericAreaManager : public engine::Component {
    static_assert(std::is_base_of_v<IMetadataCollection<TArea>, TCollection>);
    static_assert(std::is_base_of_v<IAreaDefinition, TArea>);

public:

    virtual std::optional<TCollection> LoadPageMetadata(int pageNumber) = 0;
    virtual void Clear() = 0;
    virtual std::vector<ClickablePageArea*> CreatePageAreas(const TCollection& collection) = 0;
    virtual ClickablePageArea* CreatePageArea(const TArea& area) = 0;
};

}  // namespace OskUtils::Interface::VirtualRevista
