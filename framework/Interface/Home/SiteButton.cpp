/*
 * Passes a click on its object to openSite(), which settles on an address and leaves the opening
 * to AddressOpener.
 */
#include "framework/Interface/Home/SiteButton.h"

#include "engine/Scene/ComponentRegistry.h"
#include "framework/Events/MouseEventSystem.h"
#include "framework/Interface/Home/AddressOpener.h"

namespace OskUtils::Interface {

using OskUtils::Events::MouseEventType;

void SiteButton::start() {
    gameObject().getOrAddComponent<OskUtils::Events::MouseEventSystem>().MouseEvent.add(
        *this, [this](engine::GameObject*, MouseEventType type) {
            if (type == MouseEventType::CLICK) openSite();
        });
}

// The configured address is looked up at each call, and only when url is empty.
bool SiteButton::openSite() { return AddressOpener::open(url.empty() ? AddressOpener::siteAddress() : url); }

REGISTER_COMPONENT(SiteButton);

}  // namespace OskUtils::Interface
