#include "engine/Audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/Platform/Application.h"
#include "engine/Platform/Console.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

bool deviceOpen = false;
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

AudioDevice& AudioDevice::get() {
    static AudioDevice device;
    return device;
}

bool AudioDevice::isOpen() { return deviceOpen; }

AudioDevice::AudioDevice() {
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    std::string why;
    if (drivers && *drivers) {
        why = std::string("ALSOFT_DRIVERS=") + drivers;
    } else if (Application::isHeadless()) {
        why = "headless run";
        setenv("ALSOFT_DRIVERS", "null", 1);
    } else if (!soundHardwarePresent()) {
        why = "no sound device";
        setenv("ALSOFT_DRIVERS", "null", 1);
    }

    if (openDefault()) {
        if (output_ != AudioOutput::Device)
            Console::log("Audio: " + (why.empty() ? deviceName_ : why) + ", sound goes to " + audioOutputName(output_));
    } else if (openUnheard()) {
        Console::logWarning("Audio: no sound output could be opened (" + (why.empty() ? "default device" : why) + "), sound is off");
    } else {
        Console::logError("Audio: OpenAL could not start, sound is off");
    }
    deviceOpen = context_ != nullptr;
}

AudioDevice::~AudioDevice() {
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
    // Room for the sound manager's two hundred sources per object and more.
    const ALCint attributes[] = {ALC_MONO_SOURCES, 256, ALC_STEREO_SOURCES, 256, 0};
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
                                 ALC_FREQUENCY, unheardRate, ALC_MONO_SOURCES, 256, ALC_STEREO_SOURCES, 256, 0};
    if (!makeContext(attributes)) return false;
    deviceName_ = "unheard";
    output_ = AudioOutput::Unheard;
    return true;
}

void AudioDevice::setPaused(bool paused) {
    if (paused == paused_ || !device_ || output_ == AudioOutput::Unheard) return;
    if (!alcIsExtensionPresent(device_, "ALC_SOFT_pause_device")) return;
    auto pause = reinterpret_cast<void(ALC_APIENTRY*)(ALCdevice*)>(alcGetProcAddress(device_, "alcDevicePauseSOFT"));
    auto resume = reinterpret_cast<void(ALC_APIENTRY*)(ALCdevice*)>(alcGetProcAddress(device_, "alcDeviceResumeSOFT"));
    if (!pause || !resume) return;
    (paused ? pause : resume)(device_);
    paused_ = paused;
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
