/*
 * Implements the settings interface without any storage behind it. Three video settings live in
 * public fields, which a test may set directly or through the setters, with the same effect on the
 * getters. The other getters give fixed values, and their setters drop what they are given, so
 * reading such a setting back after a change still gives the fixed value.
 */
#pragma once
#include "framework/Data/ISettings.h"

// Settings kept in memory, for code that reads a setting or two; tests override what
// they need.
class MemorySettings : public OskUtils::Data::ISettings {
public:
    bool offlineVideo = false;
    float movieVolume = 0.5f;
    OskUtils::Data::MobileVideoPlaybackMode mode = OskUtils::Data::MobileVideoPlaybackMode::FROM_STREAMING_ASSETS;

    // Listeners can attach here, but no setter of this class raises the event, even when it
    // changes a field.
    engine::Event<OskUtils::Data::SettingsType>& SettingsChanged() override { return changed_; }
    float backgroundVolume() const override { return 1; }
    void backgroundVolume(float) override {}
    float sfxVolume() const override { return 1; }
    void sfxVolume(float) override {}
    float voiceVolume() const override { return 1; }
    void voiceVolume(float) override {}
    bool playedIntro() const override { return false; }
    void playedIntro(bool) override {}
    bool GGSAutoLogin() const override { return false; }
    void GGSAutoLogin(bool) override {}
    bool isFullScreen() const override { return false; }
    void isFullScreen(bool) override {}
    bool AcceptedPrivacyPolicy() const override { return false; }
    void AcceptedPrivacyPolicy(bool) override {}
    engine::Resolution resolution() const override { return {}; }
    void resolution(const engine::Resolution&) override {}
    int QualityLevel() const override { return 0; }
    void QualityLevel(int) override {}
    std::string QualityLevelName() const override { return ""; }
    bool OfflineVideoStorage() const override { return offlineVideo; }
    void OfflineVideoStorage(bool value) override { offlineVideo = value; }
    // The method has the same name as the enum and hides it inside the class, so the type has to
    // be written with its namespace.
    OskUtils::Data::MobileVideoPlaybackMode MobileVideoPlaybackMode() const override { return mode; }
    void MobileVideoPlaybackMode(OskUtils::Data::MobileVideoPlaybackMode value) override { mode = value; }
    float MovieVolume() const override { return movieVolume; }
    void MovieVolume(float value) override { movieVolume = value; }
    engine::Resolution getActualCurrentResolution() const override { return {}; }

protected:
    void setCustomFlag(const std::string&, const OskUtils::Data::CustomFlag&) override {}
    // Reports every flag as absent and leaves the output argument as it was.
    bool getCustomFlag(const std::string&, OskUtils::Data::CustomFlag&) override { return false; }

private:
    engine::Event<OskUtils::Data::SettingsType> changed_;
};
