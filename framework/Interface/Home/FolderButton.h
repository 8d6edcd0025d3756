#pragma once
#include <string>

#include "engine/Core/Component.h"
#include "engine/Scene/Fields.h"

namespace OskUtils::Interface {

// Opens the resources folder in a file explorer where there is one to open; on this
// build the button hides itself as it starts.
class FolderButton : public engine::Component {
public:
    std::string folderName = "Resurse";

    static void reflect(engine::Fields<FolderButton>& f) { f.field("folderName", &FolderButton::folderName); }
    void start() override;
};

}  // namespace OskUtils::Interface
