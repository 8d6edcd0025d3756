/*
 * Fills the settings panel from the stored settings and the engine's quality level, and writes the
 * controls back when Apply is pressed. Init does the one-time wiring, whether awake or Activate
 * gets there first; Activate then loads the values and shows the panel. ApplySettings stores them
 * and closes the panel shortly after, which raises ElementClosed. A control the scene leaves unset
 * is skipped.
 */
#include "framework/Interface/UI/SettingsCanvas.h"

#include <cctype>

#include "engine/Core/GameObject.h"
#include "engine/Platform/QualitySettings.h"
#include "engine/Scene/ComponentRegistry.h"
#include "framework/Common/Exceptions.h"
#include "framework/Data/SettingsFactory.h"
#include "framework/Interface/Languages/LanguageProvider.h"

namespace OskUtils::Interface::UI {

REGISTER_COMPONENT(SettingsCanvas);

using Data::MobileVideoPlaybackMode;

std::string SettingsCanvas::MapPlayBackModeToString(MobileVideoPlaybackMode mode) {
    switch (mode) {
        case MobileVideoPlaybackMode::FROM_STREAMING_ASSETS:
            return LanguageProvider::currentLanguage().getText("MOBILE_VIDEO_PLAYBACK_MODE_STREAMING_ASSETS");
        case MobileVideoPlaybackMode::FROM_FILE_SYSTEM:
            return LanguageProvider::currentLanguage().getText("MOBILE_VIDEO_PLAYBACK_MODE_FILE");
    }
    throw Common::ArgumentOutOfRangeException("mode");
}

void SettingsCanvas::awake() { Init(); }

void SettingsCanvas::Init() {
    // Both awake and Activate come here; without the guard the buttons would get their listeners
    // twice.
    if (AwakeRunGuard) return;
    AwakeRunGuard = true;
    InterfaceCanvasElement::awake();
    if (QualityTextOption) QualityTextOption->SetOptions(qualityNames());
    if (ResetProgressButton) ResetProgressButton->onClick.add(*this, [this] { DoResetProgress(); });
    // The options must stand in the order of the enum's values, because Activate and ApplySettings
    // cast between option index and mode.
    if (VideoPlaybackModeOption)
        VideoPlaybackModeOption->SetOptions({MapPlayBackModeToString(MobileVideoPlaybackMode::FROM_STREAMING_ASSETS),
                                             MapPlayBackModeToString(MobileVideoPlaybackMode::FROM_FILE_SYSTEM)});
    if (ApplyButton) ApplyButton->onClick.add(*this, [this] { ApplySettings(); });
    if (CloseButton) CloseButton->onClick.add(*this, [this] { closeMe(); });
    if (ResetProgressButton) ResetProgressButton->gameObject().setActive(false);
    // Background music is not offered.
    if (MusicVolumeSlider)
        if (engine::Transform* parent = MusicVolumeSlider->transform().parent()) parent->gameObject().setActive(false);
}

// The levels in the interface's language ("QUALITY_" + the level's name in capitals).
std::vector<std::string> SettingsCanvas::qualityNames() {
    std::vector<std::string> names;
    for (const std::string& level : engine::QualitySettings::names()) {
        std::string key = "QUALITY_";
        // A level named "High" gives the key "QUALITY_HIGH". The cast is needed because toupper is
        // undefined for most negative values, which a plain char may hold.
        for (char c : level) key += char(std::toupper(static_cast<unsigned char>(c)));
        std::string text = LanguageProvider::currentLanguage().getText(key);
        // A missing text falls back to the engine's own name, so the list keeps one entry per
        // level and an option index can serve as the quality level.
        names.push_back(text.empty() ? level : text);
    }
    return names;
}

void SettingsCanvas::Activate() {
    Init();
    if (!InitDone) {
        Settings = Data::SettingsFactory::Settings();
        InitDone = true;
    }
    setPointerInput(false);
    // Showing the current level is not a choice by the user, so no change event is raised.
    if (QualityTextOption) QualityTextOption->SetOptionWithoutEvent(engine::QualitySettings::getQualityLevel());
    // The option's own switch says whether it is offered; the closed panel still hides it here.
    if (VideoPlaybackModeOption && VideoPlaybackModeOption->gameObject().activeSelf() && Settings)
        VideoPlaybackModeOption->CurrentOptionIndex(int(Settings->MobileVideoPlaybackMode()));
    if (MusicVolumeSlider) MusicVolumeSlider->onValueChanged.clear();
    if (Settings) {
        if (SFXVolumeSlider) SFXVolumeSlider->setValue(Settings->sfxVolume());
        if (VoiceVolumeSlider) VoiceVolumeSlider->setValue(Settings->voiceVolume());
    }
    show(true);
}

void SettingsCanvas::ApplySettings() {
    // The settings may have been absent when the panel opened, so they are asked for again. If
    // there are still none, nothing is applied and the panel stays open.
    if (!Settings) Settings = Data::SettingsFactory::Settings();
    if (!Settings) return;
    if (QualityTextOption && QualityTextOption->CurrentOptionIndex() != Settings->QualityLevel()) {
        Settings->QualityLevel(QualityTextOption->CurrentOptionIndex());
        engine::QualitySettings::setQualityLevel(QualityTextOption->CurrentOptionIndex());
    }
    if (VideoPlaybackModeOption)
        Settings->MobileVideoPlaybackMode(MobileVideoPlaybackMode(VideoPlaybackModeOption->CurrentOptionIndex()));
    if (SFXVolumeSlider) Settings->sfxVolume(SFXVolumeSlider->value());
    if (MusicVolumeSlider) Settings->backgroundVolume(MusicVolumeSlider->value());
    if (VoiceVolumeSlider) Settings->voiceVolume(VoiceVolumeSlider->value());
    afterSeconds(0.1, [this] { closeMe(); });
}

void SettingsCanvas::closeMe() {
    show(false);
    dispatchClosed();
}

}  // namespace OskUtils::Interface::UI
