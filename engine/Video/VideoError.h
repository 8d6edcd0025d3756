#pragma once

namespace engine {

// Why a film could not be played.
enum class VideoError {
    None,
    FileNotFound,        // no file at the path
    UnknownFormat,       // not a film that can be read (corrupt, truncated, not media)
    LoadingFailed,       // the file could not be opened or read
    NothingToPlay,       // no picture or sound that can be decoded
    AudioOutputFailed,
    VideoOutputFailed,
    Unsupported,
    PlayerUnavailable,   // the playback library could not start
    Generic,
};

// "FILE_NOT_FOUND", "UNKNOWN_FORMAT", ...
const char* videoErrorName(VideoError error);

// The error for one of the playback library's error codes.
VideoError videoErrorFromMpv(int mpvError);

}  // namespace engine
