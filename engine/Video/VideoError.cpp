/*
 * Translates film errors two ways: videoErrorFromMpv folds the library's many codes into
 * VideoError, and videoErrorName turns that into the fixed text VideoPlayer writes to the log.
 */
#include "engine/Video/VideoError.h"

#include <mpv/client.h>

namespace engine {

const char* videoErrorName(VideoError error) {
    switch (error) {
        case VideoError::None: return "NONE";
        case VideoError::FileNotFound: return "FILE_NOT_FOUND";
        case VideoError::UnknownFormat: return "UNKNOWN_FORMAT";
        case VideoError::LoadingFailed: return "LOADING_FAILED";
        case VideoError::NothingToPlay: return "NOTHING_TO_PLAY";
        case VideoError::AudioOutputFailed: return "AUDIO_OUTPUT_FAILED";
        case VideoError::VideoOutputFailed: return "VIDEO_OUTPUT_FAILED";
        case VideoError::Unsupported: return "UNSUPPORTED";
        case VideoError::PlayerUnavailable: return "PLAYER_UNAVAILABLE";
        case VideoError::Generic: return "GENERIC";
    }
    // Each enumerator returns above, so this serves only an integer cast to the enum from outside
    // its list.
    return "GENERIC";
}

VideoError videoErrorFromMpv(int mpvError) {
    switch (mpvError) {
        case MPV_ERROR_SUCCESS: return VideoError::None;
        case MPV_ERROR_UNKNOWN_FORMAT: return VideoError::UnknownFormat;
        case MPV_ERROR_LOADING_FAILED: return VideoError::LoadingFailed;
        case MPV_ERROR_NOTHING_TO_PLAY: return VideoError::NothingToPlay;
        case MPV_ERROR_AO_INIT_FAILED: return VideoError::AudioOutputFailed;
        case MPV_ERROR_VO_INIT_FAILED: return VideoError::VideoOutputFailed;
        case MPV_ERROR_UNSUPPORTED: return VideoError::Unsupported;
        // Codes without a case of their own end here. FileNotFound and PlayerUnavailable never
        // come from this function; VideoPlayer raises them itself.
        default: return VideoError::Generic;
    }
}

}  // namespace engine
