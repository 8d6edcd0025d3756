#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "framework/Data/ISettings.h"
#include "framework/Data/ISoundLayerVolumes.h"
#include "framework/Data/IO/SaveFile.h"
#include "framework/Data/SettingsFileLocation.h"

namespace OskUtils::Data {

// The settings, kept in the settings save file. Every successful setter writes the file
// before it raises SettingsChanged; the three sound volumes are also pushed to the sound
// layers. Main thread only.
class SaveDataManager : public ISettings {
public:
    static constexpr int SETTINGS_FILE_VERSION = 10;

    // The sound manager, or nullptr while there is none to push volumes to.
    using SoundLayersProvider = std::function<ISoundLayerVolumes*()>;

    // The process's settings, opened on the first call from the product's file location.
    static SaveDataManager& getInstance();
    // Drops the process's manager: the next getInstance reads the settings of the data
    // folder then in use. For the process-state owner only.
    static void resetInstance();
    // How getInstance's manager reaches the sound layers; the sound manager installs it.
    static void setSoundLayersProvider(SoundLayersProvider provider);
    // The installed sound layers, or nullptr while there are none.
    static ISoundLayerVolumes* soundLayers();

    // A manager over the settings file at `location` (tests and restarts).
    explicit SaveDataManager(const SettingsFileLocation& location, SoundLayersProvider soundLayers = {});

    engine::Event<SettingsType>& SettingsChanged() override { return settingsChanged_; }

    float backgroundVolume() const override;
    void backgroundVolume(float value) override;
    float sfxVolume() const override;
    void sfxVolume(float value) override;
    float voiceVolume() const override;
    void voiceVolume(float value) override;
    bool playedIntro() const override;
    void playedIntro(bool value) override;
    bool GGSAutoLogin() const override;
    void GGSAutoLogin(bool value) override;
    bool isFullScreen() const override { return _isFullScreen; }
    void isFullScreen(bool value) override { _isFullScreen = value; }
    bool AcceptedPrivacyPolicy() const override;
    void AcceptedPrivacyPolicy(bool value) override;
    // Throws FormatException when the stored text is not width "x" height.
    engine::Resolution resolution() const override;
    void resolution(const engine::Resolution& value) override;
    int QualityLevel() const override;
    void QualityLevel(int value) override;
    std::string QualityLevelName() const override;
    bool OfflineVideoStorage() const override;
    void OfflineVideoStorage(bool value) override;
    Data::MobileVideoPlaybackMode MobileVideoPlaybackMode() const override;
    void MobileVideoPlaybackMode(Data::MobileVideoPlaybackMode value) override;
    float MovieVolume() const override;
    void MovieVolume(float value) override;
    engine::Resolution getActualCurrentResolution() const override;

    bool GGSAskState() const;
    void GGSAskState(bool value);

    void resetSettingsChangedEvent() { settingsChanged_.clear(); }

    IO::SaveFile& saveFile() { return *saveFile_; }

    // The values a new settings file starts with, in the order they are written.
    static nlohmann::json defaultSettings();

protected:
    void setCustomFlag(const std::string& name, const CustomFlag& value) override;
    bool getCustomFlag(const std::string& name, CustomFlag& flag) override;

private:
    void writeDefaults();
    void updateSaveFile();
    void applySettingsChange(SettingsType key);
    void setVolume(SettingsType key, float value, const char* layer);
    void storeFlag(SettingsType key, bool value);
    float storedVolume(SettingsType key) const;
    IO::SaveFileNode value(SettingsType key) const;

    bool _isFullScreen = true;
    engine::Event<SettingsType> settingsChanged_;
    SoundLayersProvider soundLayers_;
    std::unique_ptr<IO::SaveFile> saveFile_;
};

}  // namespace OskUtils::Data
