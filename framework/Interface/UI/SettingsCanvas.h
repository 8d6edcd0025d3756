/*
 * Declares the overlay in which the user edits the stored settings. Its controls are bound by name
 * through reflect, while the settings object is fetched later, when the panel is first activated.
 * Two flags keep these stages apart, one for wiring the controls and one for fetching the
 * settings.
 */
#pragma once
#include <string>

#include "engine/Scene/Fields.h"
#include "engine/UI/Button.h"
#include "engine/UI/Slider.h"
#include "framework/Data/ISettings.h"
#include "framework/Interface/UI/InterfaceCanvasElement.h"
#include "framework/Interface/UI/TextOptionsUI.h"

namespace OskUtils::Interface::UI {

// The settings panel: quality, playback mode, effects and voice volumes.
class SettingsCanvas : public InterfaceCanvasElement {
public:
    engine::Ref<TextOptionsUI> QualityTextOption, VideoPlaybackModeOption;
    engine::Ref<engine::Button> CloseButton, ApplyButton, ResetProgressButton;
    engine::Ref<engine::Slider> MusicVolumeSlider, SFXVolumeSlider, VoiceVolumeSlider;
    // Not owned. Null until Activate or ApplySettings has fetched it, and still null afterwards if
    // the factory had none.
    Data::ISettings* Settings = nullptr;
    bool InitDone = false;

    static void reflect(engine::Fields<SettingsCanvas>& f) {
        f.field("QualityTextOption", &SettingsCanvas::QualityTextOption)
            .field("VideoPlaybackModeOption", &SettingsCanvas::VideoPlaybackModeOption)
            .field("CloseButton", &SettingsCanvas::CloseButton)
            .field("ApplyButton", &SettingsCanvas::ApplyButton)
            .field("ResetProgressButton", &SettingsCanvas::ResetProgressButton)
            .field("MusicVolumeSlider", &SettingsCanvas::MusicVolumeSlider)
            .field("SFXVolumeSlider", &SettingsCanvas::SFXVolumeSlider)
            .field("VoiceVolumeSlider", &SettingsCanvas::VoiceVolumeSlider);
    }

    // Gives the mode's label in the interface language; a value outside the two known modes throws
    // ArgumentOutOfRangeException.
    static std::string MapPlayBackModeToString(Data::MobileVideoPlaybackMode mode);

    void awake() override;
    // Runs the wake-up work if the engine has not yet.
    void Init();
    void Activate() override;
    void closeMe() override;
    void ApplySettings();

private:
    static std::vector<std::string> qualityNames();
    void DoResetProgress() {}
    // Set by the first Init().
    bool AwakeRunGuard = false;
};

}  // namespace OskUtils::Interface::UI
