/*
 * Sends a click on its object to openStore(), which asks AddressOpener for the store address and
 * passes it back to be opened.
 */
#include "framework/Interface/Home/PlayStoreButton.h"

#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"
#include "framework/Events/MouseEventSystem.h"
#include "framework/Interface/Home/AddressOpener.h"

namespace OskUtils::Interface {

using OskUtils::Events::MouseEventType;

void PlayStoreButton::start() {
    gameObject().getOrAddComponent<OskUtils::Events::MouseEventSystem>().MouseEvent.add(
        *this, [this](engine::GameObject*, MouseEventType type) {
            if (type == MouseEventType::CLICK) openStore();
        });
}

bool PlayStoreButton::openStore() {
    std::string address = AddressOpener::storeAddress();
    // An empty address means that none is configured; this is logged and reported as false, and
    // AddressOpener::open is not called.
    if (address.empty()) {
        engine::Console::logError("product.json: \"network\".\"storeBase\" is not set; there is no store page to open", this);
        return false;
    }
    return AddressOpener::open(address);
}

REGISTER_COMPONENT(PlayStoreButton);

}  // namespace OskUtils::Interface
