#include "engine/Audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/Platform/Application.h"
#include "engine/Platform/Console.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::atomic<bool> deviceOpen = false;
constexpr int unheardRate = 44100;

// A sound server or a sound card that the default output could reach. Checked before
// OpenAL starts, because OpenAL Soft picks its backend once, on its first call, and an
// ALSA backend that loads without a card cannot open a device later.
bool soundHardwarePresent() {
    std::error_code ec;
    if (std::getenv("PULSE_SERVER")) return true;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR")) {
        if (fs::exists(fs::path(run) / "pulse" / "native", ec) || fs::exists(fs::path(run) / "pipewire-0", ec)) return true;
    }
    for (const auto& entry : fs::directory_iterator("/dev/snd", ec)) {
        std::string name = entry.path().filename().string();
        if (name.starts_with("pcmC") && name.ends_with("p")) return true;
    }
    return fs::exists("/dev/dsp", ec);
}

AudioOutput outputOf(const std::string& deviceName) {
    if (deviceName == "No Output") return AudioOutput::Null;
    if (deviceName == "Wave File Writer") return AudioOutput::WaveFile;
    return AudioOutput::Device;
}

}  // namespace

const char* audioOutputName(AudioOutput output) {
    switch (output) {
        case AudioOutput::Device: return "the sound device";
        case AudioOutput::Null: return "the null output";
        case AudioOutput::WaveFile: return "the wave-file output";
        case AudioOutput::Unheard: return "nowhere";
    }
    return "?";
}

AudioDevice& AudioDevice::instance() {
    static AudioDevice device;
    return device;
}

AudioDevice& AudioDevice::get() {
    AudioDevice& d = instance();
    d.startOpening();
    d.opening_.wait();
    d.report();
    return d;
}

void AudioDevice::openInBackground() { instance().startOpening(); }

bool AudioDevice::opened() {
    AudioDevice& d = instance();
    return d.started_ && d.opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool AudioDevice::isOpen() { return deviceOpen; }

// The environment is read and set here, on the calling thread, before any OpenAL call.
AudioDevice::AudioDevice() {
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    if (drivers && *drivers) {
        why_ = std::string("ALSOFT_DRIVERS=") + drivers;
    } else if (Application::isHeadless()) {
        why_ = "headless run";
        setenv("ALSOFT_DRIVERS", "null", 1);
    } else if (!soundHardwarePresent()) {
        why_ = "no sound device";
        setenv("ALSOFT_DRIVERS", "null", 1);
    }
}

void AudioDevice::startOpening() {
    if (started_) return;
    started_ = true;
    opening_ = std::async(std::launch::async, [this] { open(); }).share();
}

void AudioDevice::open() {
    if (!openDefault()) openUnheard();
    deviceOpen = context_ != nullptr;
}

// On the thread that asked, so that console listeners hear it there.
void AudioDevice::report() {
    if (reported_) return;
    reported_ = true;
    if (output_ == AudioOutput::Unheard) {
        Console::logWarning("Audio: no sound output could be opened (" + (why_.empty() ? "default device" : why_) + "), sound is off");
    } else if (!context_) {
        Console::logError("Audio: OpenAL could not start, sound is off");
    } else if (output_ != AudioOutput::Device) {
        Console::log("Audio: " + (why_.empty() ? deviceName_ : why_) + ", sound goes to " + audioOutputName(output_));
    }
}

AudioDevice::~AudioDevice() {
    if (started_) opening_.wait();
    deviceOpen = false;
    alcMakeContextCurrent(nullptr);
    if (context_) alcDestroyContext(context_);
    if (device_) alcCloseDevice(device_);
}

// On failure the device is closed again.
bool AudioDevice::makeContext(const ALCint* attributes) {
    context_ = alcCreateContext(device_, attributes);
    if (context_ && alcMakeContextCurrent(context_)) return true;
    if (context_) alcDestroyContext(context_);
    alcCloseDevice(device_);
    context_ = nullptr;
    device_ = nullptr;
    return false;
}

bool AudioDevice::openDefault() {
    device_ = alcOpenDevice(nullptr);
    if (!device_) return false;
    // Room for the sound manager's two hundred sources per object and more. No effect
    // sends: nothing here uses effects, and each send costs every voice its filters
    // (about 1 MB for the context's voices).
    const ALCint attributes[] = {ALC_MONO_SOURCES, 256, ALC_STEREO_SOURCES, 256, ALC_MAX_AUXILIARY_SENDS, 0, 0};
    if (!makeContext(attributes)) return false;
    // The full name tells the backend apart ("No Output" for the null one).
    ALCenum which = alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT") ? ALC_ALL_DEVICES_SPECIFIER : ALC_DEVICE_SPECIFIER;
    if (const ALCchar* name = alcGetString(device_, which)) deviceName_ = name;
    output_ = outputOf(deviceName_);
    return true;
}

bool AudioDevice::openUnheard() {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    if (!open) return false;
    device_ = open(nullptr);
    if (!device_) return false;
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                                 ALC_FREQUENCY, unheardRate, ALC_MONO_SOURCES, 256, ALC_STEREO_SOURCES, 256,
                                 ALC_MAX_AUXILIARY_SENDS, 0, 0};
    if (!makeContext(attributes)) return false;
    deviceName_ = "unheard";
    output_ = AudioOutput::Unheard;
    return true;
}

void AudioDevice::setPaused(bool paused) {
    paused_ = paused;
    applyMixing();
}

void AudioDevice::applyMixing() {
    bool stop = paused_ || resting_;
    if (stop == mixingStopped_ || !device_ || output_ == AudioOutput::Unheard) return;
    if (!alcIsExtensionPresent(device_, "ALC_SOFT_pause_device")) return;
    auto pause = reinterpret_cast<void(ALC_APIENTRY*)(ALCdevice*)>(alcGetProcAddress(device_, "alcDevicePauseSOFT"));
    auto resume = reinterpret_cast<void(ALC_APIENTRY*)(ALCdevice*)>(alcGetProcAddress(device_, "alcDeviceResumeSOFT"));
    if (!pause || !resume) return;
    (stop ? pause : resume)(device_);
    mixingStopped_ = stop;
}

void AudioDevice::sourceMade(unsigned int source) { sources_.push_back(source); }

void AudioDevice::sourceGone(unsigned int source) { std::erase(sources_, source); }

void AudioDevice::wake() {
    lastSound_ = -1;
    if (!resting_) return;
    resting_ = false;
    applyMixing();
}

bool AudioDevice::anySounding() const {
    for (unsigned int source : sources_) {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) return true;
    }
    return false;
}

void AudioDevice::restIfSilent(double now) {
    if (resting_) return;
    // A later world's clock starts again from 0.
    if (lastSound_ < 0 || now < lastSound_) lastSound_ = now;
    // This runs with every frame: the sources are asked at most once per `restAfter`.
    if (now - lastSound_ < restAfter) return;
    if (anySounding()) {
        lastSound_ = now;
        return;
    }
    resting_ = true;
    applyMixing();
}

void AudioDevice::advance(double seconds) {
    if (output_ != AudioOutput::Unheard || !device_ || seconds <= 0) return;
    static auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(device_, "alcRenderSamplesSOFT"));
    if (!render) return;
    unrendered_ += seconds * unheardRate;
    auto frames = static_cast<ALCsizei>(std::floor(unrendered_));
    unrendered_ -= frames;
    static std::vector<short> scratch(2 * 4096);
    while (frames > 0) {
        ALCsizei n = std::min<ALCsizei>(frames, 4096);
        render(device_, scratch.data(), n);
        frames -= n;
    }
}

}  // namespace engine
