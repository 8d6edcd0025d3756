/*
 * Turns a sound resource into 16-bit samples with libsndfile and hands them to OpenAL as one
 * buffer. load() goes through the resource cache, finds the file and passes it to decode(), which
 * reads, trims and uploads it. A clip's length and format are set before the sound device is asked
 * for, so they hold even when sound is off. Failures after the file is found still return a clip,
 * with buffer 0.
 */
#include "engine/Audio/AudioClip.h"

#include <AL/al.h>
#include <sndfile.h>

#include <filesystem>
#include <algorithm>
#include <vector>

#include "engine/Audio/AudioDevice.h"
#include "engine/Platform/Console.h"
#include "engine/Resources/Resources.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The path as given wins; otherwise the extensions are tried in this order, so tone.wav hides
// tone.ogg when "tone" is asked for.
std::optional<fs::path> findSoundFile(const std::string& path) {
    if (auto found = Resources::find(path)) return found;
    for (const char* ext : {".wav", ".ogg", ".flac", ".mp3"})
        if (auto found = Resources::find(path + ext)) return found;
    return std::nullopt;
}

// Closes the file on each of decode()'s early returns. Do not copy it: both copies would close the
// same handle.
struct SoundFile {
    SNDFILE* handle = nullptr;
    // Must be zeroed before sf_open reads it, as libsndfile requires for files opened for reading.
    SF_INFO info{};
    explicit SoundFile(const fs::path& p) { handle = sf_open(p.c_str(), SFM_READ, &info); }
    ~SoundFile() {
        if (handle) sf_close(handle);
    }
};

}  // namespace

std::shared_ptr<AudioClip> AudioClip::load(const std::string& path) {
    return Resources::cached<AudioClip>(path, [&]() -> std::shared_ptr<AudioClip> {
        auto file = findSoundFile(path);
        if (!file) {
            Console::logError("Audio clip not found: Resources/" + path);
            return nullptr;
        }
        return decode(path, file->string());
    });
}

std::shared_ptr<AudioClip> AudioClip::decode(const std::string& path, const std::string& file) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->path_ = path;
    clip->name_ = fs::path(path).stem().string();
    // Used before any sample data is stored in the clip, so what it returns has length 0 and
    // decoded() false.
    auto fail = [&](const std::string& why) {
        Console::logError("Audio clip could not be decoded: " + file + ": " + why + "; it stays silent");
        return clip;
    };

    SoundFile in{fs::path(file)};
    if (!in.handle) return fail(sf_strerror(nullptr));
    if (in.info.channels < 1 || in.info.channels > 2)
        return fail(std::to_string(in.info.channels) + " channels (only mono and stereo are played)");
    if (in.info.samplerate <= 0 || in.info.frames <= 0) return fail("no samples");

    // Read in pieces rather than trusting the header's frame count: a damaged file can
    // claim billions of frames. A clip longer than MAX_SECONDS is cut there.
    const sf_count_t limit = sf_count_t(MAX_SECONDS) * in.info.samplerate;
    const size_t channels = size_t(in.info.channels);
    std::vector<short> pcm;
    sf_count_t read = 0;
    while (read < limit) {
        sf_count_t want = std::min<sf_count_t>(CHUNK_FRAMES, limit - read);
        // Sizes here are in shorts, while libsndfile counts frames, one short per channel; hence
        // the factor. A 1 s mono file at 44100 Hz grows pcm to 65536, gets 44100 frames, then
        // reads 0 and stops. The resize after the loop cuts the unused tail.
        pcm.resize(size_t(read + want) * channels);
        sf_count_t got = sf_readf_short(in.handle, pcm.data() + size_t(read) * channels, want);
        if (got <= 0) break;
        read += got;
    }
    pcm.resize(size_t(read) * channels);
    if (read <= 0) return fail(std::string("no samples could be read (") + sf_strerror(in.handle) + ")");
    short probe[2];
    // One more frame tells a longer file from one that ends exactly at the limit. Two shorts are
    // enough because more than two channels were refused above.
    if (read >= limit && sf_readf_short(in.handle, probe, 1) > 0)
        Console::logWarning("Audio clip " + file + " is longer than " + std::to_string(MAX_SECONDS) + " s; it is cut there");

    clip->samples_ = read;
    clip->channels_ = in.info.channels;
    clip->frequency_ = in.info.samplerate;
    clip->decoded_ = true;
    if (!AudioDevice::get().usable()) return clip;  // sound is off; the device said so once

    // Clears any older error, so that the check below answers for these calls alone. alBufferData
    // copies the samples, so pcm can go when this returns.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, in.info.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.data(),
                 ALsizei(pcm.size() * sizeof(short)), in.info.samplerate);
    if (ALenum err = alGetError(); err != AL_NO_ERROR) {
        if (buffer) alDeleteBuffers(1, &buffer);
        Console::logError("Audio clip " + file + ": the sound device refused it (" + alGetString(err) + "); it stays silent");
        return clip;
    }
    clip->buffer_ = buffer;
    return clip;
}

AudioClip::~AudioClip() {
    // A clip can outlive the device at process exit; the context is then gone and its buffers with
    // it.
    if (buffer_ && AudioDevice::isOpen()) alDeleteBuffers(1, &buffer_);
}

}  // namespace engine
