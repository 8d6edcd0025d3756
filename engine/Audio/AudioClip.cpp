#include "engine/Audio/AudioClip.h"

#include <AL/al.h>
#include <sndfile.h>

#include <filesystem>
#include <vector>

#include "engine/Audio/AudioDevice.h"
#include "engine/Platform/Console.h"
#include "engine/Resources/Resources.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> findSoundFile(const std::string& path) {
    if (auto found = Resources::find(path)) return found;
    for (const char* ext : {".wav", ".ogg", ".flac", ".mp3"})
        if (auto found = Resources::find(path + ext)) return found;
    return std::nullopt;
}

struct SoundFile {
    SNDFILE* handle = nullptr;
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
    auto fail = [&](const std::string& why) {
        Console::logError("Audio clip could not be decoded: " + file + ": " + why + "; it stays silent");
        return clip;
    };

    SoundFile in{fs::path(file)};
    if (!in.handle) return fail(sf_strerror(nullptr));
    if (in.info.channels < 1 || in.info.channels > 2)
        return fail(std::to_string(in.info.channels) + " channels (only mono and stereo are played)");
    if (in.info.samplerate <= 0 || in.info.frames <= 0) return fail("no samples");

    std::vector<short> pcm(size_t(in.info.frames) * size_t(in.info.channels));
    sf_count_t read = sf_readf_short(in.handle, pcm.data(), in.info.frames);
    if (read <= 0) return fail(sf_strerror(in.handle));
    pcm.resize(size_t(read) * size_t(in.info.channels));

    clip->samples_ = read;
    clip->channels_ = in.info.channels;
    clip->frequency_ = in.info.samplerate;
    clip->decoded_ = true;
    if (!AudioDevice::get().usable()) return clip;  // sound is off; the device said so once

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
    if (buffer_ && AudioDevice::isOpen()) alDeleteBuffers(1, &buffer_);
}

}  // namespace engine
