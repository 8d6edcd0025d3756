#pragma once
#include "engine/Core/Component.h"
#include "engine/Scene/Fields.h"

namespace OskUtils::Interface {

// Opens the maker's page in the app store on a click.
class PlayStoreButton : public engine::Component {
public:
    static void reflect(engine::Fields<PlayStoreButton>&) {}
    void start() override;
    // False when the address was refused or could not be opened.
    bool openStore();
};

}  // namespace OskUtils::Interface
