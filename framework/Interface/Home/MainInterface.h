#pragma once
#include <functional>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/Platform/Screen.h"
#include "engine/Scene/Fields.h"
#include "framework/Data/ISettings.h"
#include "framework/Interface/UI/CuprinsCanvas.h"
#include "framework/Interface/UI/MessageBox.h"
#include "framework/Interface/UI/SettingsCanvas.h"

namespace OskUtils::Interface {

// The home screen's controller: plays the intro on the first visit, keeps at most one
// overlay open, follows the stored volumes and confirms resolution changes.
class MainInterface : public engine::Component {
public:
    static constexpr const char* RESOLUTION_QUESTION =
        "Dorești să păstrezi această rezoluție?\r\nÎn %T% secunde vei reveni la rezoluția anterioară.";
    static constexpr int RESOLUTION_TIMEOUT = 15;

    bool hasIntro = true;
    bool introIsOffline = false;
    engine::Ref<engine::GameObject> cuprinsButton, settingsButton;
    engine::Ref<UI::CuprinsCanvas> cuprinsCanvas;
    engine::Ref<UI::SettingsCanvas> settingsCanvas;
    engine::Ref<UI::MessageBox> messageBox;
    engine::Ref<engine::GameObject> versionIndicator;
    Data::ISettings* settings = nullptr;
    // Where the settings reference is taken from when the component wakes (tests hand in
    // their own).
    static std::function<Data::ISettings*()> settingsSource;
    engine::Ref<UI::InterfaceCanvasElement> activeCanvas;
    engine::Resolution oldResolution;

    static void reflect(engine::Fields<MainInterface>& f) {
        f.field("hasIntro", &MainInterface::hasIntro)
            .field("introIsOffline", &MainInterface::introIsOffline)
            .field("cuprinsButton", &MainInterface::cuprinsButton)
            .field("settingsButton", &MainInterface::settingsButton)
            .field("cuprinsCanvas", &MainInterface::cuprinsCanvas)
            .field("settingsCanvas", &MainInterface::settingsCanvas)
            .field("messageBox", &MainInterface::messageBox)
            .field("versionIndicator", &MainInterface::versionIndicator);
    }

    void awake() override;
    void start() override;

    // Entry for a resolution control: a text such as "1024x768".
    void resolutionChangeRequested(const std::string& resolution);

private:
    void settingsChange(Data::SettingsType key);
    void openIntro();
    engine::Routine openIntroWhenIdle();
    void openCanvas(UI::InterfaceCanvasElement& canvas);
    void uiElementClosed(UI::InterfaceCanvasElement& closed);
    engine::Routine restorePointerInput();
    void resolutionAnswer(UI::MessageBoxButton answer);
    static void switchResolution(const engine::Resolution& resolution, bool fullScreen);
};

}  // namespace OskUtils::Interface
