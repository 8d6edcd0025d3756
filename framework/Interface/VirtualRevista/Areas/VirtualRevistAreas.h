/*
 * Carries the areas from the metadata reader to the area manager, with no way to change the list
 * in place.
 */
#pragma once
#include <vector>

#include "framework/Interface/VirtualRevista/Areas/IMetadataCollection.h"
#include "framework/Interface/VirtualRevista/Areas/VirtualRevistArea.h"

namespace OskUtils::Interface::VirtualRevista {

// The areas of one double page, in creation order.
class VirtualRevistAreas : public IMetadataCollection<VirtualRevistArea> {
public:
    VirtualRevistAreas() = default;
    explicit VirtualRevistAreas(std::vector<VirtualRevistArea> areas) : areas_(std::move(areas)) {}

    // Refers to this object's own vector, so the result must not outlive the collection.
    const std::vector<VirtualRevistArea>& Areas() const override { return areas_; }

private:
    std::vector<VirtualRevistArea> areas_;
};

}  // namespace OskUtils::Interface::VirtualRevista
