/*
 * Maps the setting keys to their names in the settings file and back. The switch in toString is
 * the one place the names are spelled; the reverse lookup walks the ALL table and compares each
 * name, so the two directions cannot disagree.
 */
#include "framework/Data/SettingsType.h"

#include <array>

namespace OskUtils::Data {

namespace {
// Kept by hand beside the enum: a key left out here is missing from allSettingsTypes and cannot be
// found by settingsTypeNamed, even if toString knows it.
constexpr std::array ALL = {
    SettingsType::RESOLUTION,        SettingsType::BACKGROUND_VOLUME, SettingsType::SFX_VOLUME,
    SettingsType::VOICE_VOLUME,      SettingsType::MOVIE_VOLUME,      SettingsType::QUALITY,
    SettingsType::PLAYED_INTRO,      SettingsType::OFFLINE_VIDEO,     SettingsType::GGS_ASK_STATE,
    SettingsType::GGS_AUTO_LOGIN,    SettingsType::PROMPT_FOR_UPDATE, SettingsType::ACCEPTED_PRIVACY_POLICY,
    SettingsType::VERSION,           SettingsType::MOBILE_VIDEO_PLAYBACK_MODE,
};
}  // namespace

const char* toString(SettingsType type) {
    switch (type) {
        case SettingsType::RESOLUTION: return "RESOLUTION";
        case SettingsType::BACKGROUND_VOLUME: return "BACKGROUND_VOLUME";
        case SettingsType::SFX_VOLUME: return "SFX_VOLUME";
        case SettingsType::VOICE_VOLUME: return "VOICE_VOLUME";
        case SettingsType::MOVIE_VOLUME: return "MOVIE_VOLUME";
        case SettingsType::QUALITY: return "QUALITY";
        case SettingsType::PLAYED_INTRO: return "PLAYED_INTRO";
        case SettingsType::OFFLINE_VIDEO: return "OFFLINE_VIDEO";
        case SettingsType::GGS_ASK_STATE: return "GGS_ASK_STATE";
        case SettingsType::GGS_AUTO_LOGIN: return "GGS_AUTO_LOGIN";
        case SettingsType::PROMPT_FOR_UPDATE: return "PROMPT_FOR_UPDATE";
        case SettingsType::ACCEPTED_PRIVACY_POLICY: return "ACCEPTED_PRIVACY_POLICY";
        case SettingsType::VERSION: return "VERSION";
        case SettingsType::MOBILE_VIDEO_PLAYBACK_MODE: return "MOBILE_VIDEO_PLAYBACK_MODE";
    }
    // Reached for a number that is no enumerator, such as 10 cast to the type.
    return "";
}

// The span views a static constant, so it stays valid for callers to keep.
std::span<const SettingsType> allSettingsTypes() { return ALL; }

std::optional<SettingsType> settingsTypeNamed(const std::string& name) {
    for (SettingsType t : ALL)
        if (name == toString(t)) return t;
    return std::nullopt;
}

}  // namespace OskUtils::Data
