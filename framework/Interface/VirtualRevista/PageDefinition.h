#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Render/Sprite.h"
#include "engine/Scene/Fields.h"

namespace OskUtils::Interface::VirtualRevista {

// One double page of the magazine: the numbers it shows and, while cached, its pictures.
struct PageDefinition {
    std::vector<int> pageNumbers;
    std::shared_ptr<engine::Sprite> page;                        // none while not cached
    std::vector<std::shared_ptr<engine::Sprite>> detailSprites;  // only while current
    bool isActiveInCache = false;

    static void reflect(engine::Fields<PageDefinition>& f) { f.field("pageNumbers", &PageDefinition::pageNumbers); }

    bool contains(int pageNr) const;
    // The page numbers joined with "-" (2-3): also the picture's name.
    std::string ToString() const;
};

}  // namespace OskUtils::Interface::VirtualRevista
