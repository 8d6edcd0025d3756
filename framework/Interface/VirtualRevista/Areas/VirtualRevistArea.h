#pragma once
#include <string>

#include "framework/Interface/VirtualRevista/Areas/IAreaDefinition.h"

namespace OskUtils::Interface::VirtualRevista {

// One clickable area of a double page: where it is and its name, which is also the name
// of its preview and detail pictures.
class VirtualRevistArea : public IAreaDefinition {
public:
    VirtualRevistArea(AreaRect rect, std::string metadata) : rect_(rect), metadata_(std::move(metadata)) {}

    const AreaRect& Rect() const override { return rect_; }
    const std::string& Metadata() const { return metadata_; }

private:
    AreaRect rect_;
    std::string metadata_;
};

}  // namespace OskUtils::Interface::VirtualRevista
