#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// A sound decoded from a WAV, OGG, FLAC or MP3 resource into one OpenAL buffer. A file
// that cannot be decoded gives a silent clip (no samples, length 0) and one error line
// naming it; a missing file gives no clip.
class AudioClip {
public:
    // The longest clip kept; sounds of this volume last seconds.
    static constexpr int MAX_SECONDS = 600;
    static constexpr long CHUNK_FRAMES = 1 << 16;
    // "Test/tone" or "Test/tone.wav" under Resources/; shared by path.
    static std::shared_ptr<AudioClip> load(const std::string& path);
    // The clip of one file, uncached; `path` is its name in Resources/.
    static std::shared_ptr<AudioClip> decode(const std::string& path, const std::string& file);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& path() const { return path_; }
    // The file name without its extension.
    const std::string& name() const { return name_; }
    double length() const { return frequency_ > 0 ? double(samples_) / frequency_ : 0.0; }
    int64_t samples() const { return samples_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // False for the silent stand-in of a file that could not be decoded.
    bool decoded() const { return decoded_; }

    // The OpenAL buffer; 0 when there is nothing to play or no sound output.
    unsigned int buffer() const { return buffer_; }

private:
    AudioClip() = default;

    std::string path_, name_;
    int64_t samples_ = 0;
    int channels_ = 0;
    int frequency_ = 0;
    unsigned int buffer_ = 0;
    bool decoded_ = false;
};

}  // namespace engine
