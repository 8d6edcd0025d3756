#pragma once
#include <functional>
#include <string>

#include "engine/Core/Event.h"
#include "engine/Platform/Screen.h"
#include "framework/Data/CustomFlag.h"
#include "framework/Data/MobileVideoPlaybackMode.h"
#include "framework/Data/SettingsType.h"

namespace OskUtils::Data {

using SettingsTypeDelegate = std::function<void(SettingsType)>;

// Every user setting, read and changed through one interface. Each property has a
// getter and a setter of the same name. Stored settings raise SettingsChanged with
// their key after the change is on disk.
class ISettings {
public:
    virtual ~ISettings() = default;

    virtual engine::Event<SettingsType>& SettingsChanged() = 0;

    virtual float backgroundVolume() const = 0;
    virtual void backgroundVolume(float value) = 0;
    virtual float sfxVolume() const = 0;
    virtual void sfxVolume(float value) = 0;
    virtual float voiceVolume() const = 0;
    virtual void voiceVolume(float value) = 0;
    virtual bool playedIntro() const = 0;
    virtual void playedIntro(bool value) = 0;
    virtual bool GGSAutoLogin() const = 0;
    virtual void GGSAutoLogin(bool value) = 0;
    // Kept in memory only.
    virtual bool isFullScreen() const = 0;
    virtual void isFullScreen(bool value) = 0;
    virtual bool AcceptedPrivacyPolicy() const = 0;
    virtual void AcceptedPrivacyPolicy(bool value) = 0;
    virtual engine::Resolution resolution() const = 0;
    virtual void resolution(const engine::Resolution& value) = 0;
    virtual int QualityLevel() const = 0;
    virtual void QualityLevel(int value) = 0;
    virtual std::string QualityLevelName() const = 0;
    virtual bool OfflineVideoStorage() const = 0;
    virtual void OfflineVideoStorage(bool value) = 0;
    virtual Data::MobileVideoPlaybackMode MobileVideoPlaybackMode() const = 0;
    virtual void MobileVideoPlaybackMode(Data::MobileVideoPlaybackMode value) = 0;
    virtual float MovieVolume() const = 0;
    virtual void MovieVolume(float value) = 0;
    virtual engine::Resolution getActualCurrentResolution() const = 0;

    // Custom flags: named text, 32-bit integer, bool or 32-bit float values outside the
    // keys of SettingsType.
    template <class T>
    void SetCustom(const std::string& name, const T& value) {
        setCustomFlag(name, CustomFlag::of(value));
    }
    // True when the flag exists; otherwise `result` is "", 0, false or 0.0.
    template <class T>
    bool GetCustom(const std::string& name, T& result) {
        CustomFlag flag = CustomFlag::emptyOf<T>();
        bool found = getCustomFlag(name, flag);
        flag.assignTo(result);
        return found;
    }

protected:
    virtual void setCustomFlag(const std::string& name, const CustomFlag& value) = 0;
    // `flag` arrives holding the empty value of the wanted type and leaves holding the
    // stored value read as that type.
    virtual bool getCustomFlag(const std::string& name, CustomFlag& flag) = 0;
};

}  // namespace OskUtils::Data
