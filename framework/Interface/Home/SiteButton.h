#pragma once
#include <string>

#include "engine/Core/Component.h"
#include "engine/Scene/Fields.h"

namespace OskUtils::Interface {

// Opens the maker's web site in the browser on a click.
class SiteButton : public engine::Component {
public:
    // "" means the product's configured site.
    std::string url;

    static void reflect(engine::Fields<SiteButton>& f) { f.field("url", &SiteButton::url); }
    void start() override;
    // False when the address was refused or the browser could not be started.
    bool openSite();
};

}  // namespace OskUtils::Interface
