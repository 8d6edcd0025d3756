#pragma once
#include "engine/Core/Component.h"
#include "engine/Scene/Fields.h"

namespace OskUtils::Interface::VirtualRevista {

// A button of the contents panel: the page it opens. The viewer wires its click.
class ContentButton : public engine::Component {
public:
    int chapterPageIndex = 0;

    static void reflect(engine::Fields<ContentButton>& f) { f.field("chapterPageIndex", &ContentButton::chapterPageIndex); }

    void SetInteractive(bool interactive);
};

}  // namespace OskUtils::Interface::VirtualRevista
