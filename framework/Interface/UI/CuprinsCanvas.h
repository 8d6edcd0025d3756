/*
 * Declares the contents overlay, which adds to the common overlay base a close button bound by
 * name and its own steps for opening and closing.
 */
#pragma once
#include "engine/Scene/Fields.h"
#include "engine/UI/Button.h"
#include "framework/Interface/UI/InterfaceCanvasElement.h"

namespace OskUtils::Interface::UI {

// The table of contents.
class CuprinsCanvas : public InterfaceCanvasElement {
public:
    engine::Ref<engine::Button> closeButton;
    static void reflect(engine::Fields<CuprinsCanvas>& f) { f.field("closeButton", &CuprinsCanvas::closeButton); }

    void start() override;
    void Activate() override;
    void closeMe() override;
};

}  // namespace OskUtils::Interface::UI
