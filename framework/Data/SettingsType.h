#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace OskUtils::Data {

// The stored settings. The names are the keys of the settings file, so they are part of
// its format and must not change.
enum class SettingsType : int32_t {
    RESOLUTION = 0,
    BACKGROUND_VOLUME = 1,
    SFX_VOLUME = 2,
    VOICE_VOLUME = 3,
    MOVIE_VOLUME = 4,
    QUALITY = 5,
    PLAYED_INTRO = 6,
    OFFLINE_VIDEO = 7,
    GGS_ASK_STATE = 8,
    GGS_AUTO_LOGIN = 9,
    PROMPT_FOR_UPDATE = 12,
    ACCEPTED_PRIVACY_POLICY = 13,
    VERSION = 14,
    MOBILE_VIDEO_PLAYBACK_MODE = 15,
};

const char* toString(SettingsType type);
std::span<const SettingsType> allSettingsTypes();
// The key of that exact (case-sensitive) name.
std::optional<SettingsType> settingsTypeNamed(const std::string& name);

}  // namespace OskUtils::Data
