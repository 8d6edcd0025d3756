#pragma once
#include <AL/alc.h>

#include <string>

namespace engine {

// Where sound goes: a real device, OpenAL Soft's null (or wave-file) output, or, when no
// output at all can be opened, a device that nothing listens to and that the audio
// system advances with the frames.
enum class AudioOutput { Device, Null, WaveFile, Unheard };

const char* audioOutputName(AudioOutput output);

// The process's one OpenAL device and context, opened on first use. The output is chosen
// before the first OpenAL call: when headless, or when the machine has no sound server or
// sound card, OpenAL Soft is told through ALSOFT_DRIVERS to use its null output, and one
// console line says so. An ALSOFT_DRIVERS already set by the user is kept as it is.
class AudioDevice {
public:
    static AudioDevice& get();
    // Whether the device was opened (it stays open until the process ends).
    static bool isOpen();

    AudioOutput output() const { return output_; }
    // The device's own name ("No Output" for the null output).
    const std::string& deviceName() const { return deviceName_; }
    // Whether a source can be made: false only when OpenAL itself is unusable.
    bool usable() const { return context_ != nullptr; }

    // Stops mixing while paused (the application lost focus).
    void setPaused(bool paused);
    bool paused() const { return paused_; }

    // Renders and discards `seconds` of sound on the unheard device, so that its sources
    // move on with the frames; nothing for the other outputs.
    void advance(double seconds);

    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

private:
    AudioDevice();
    ~AudioDevice();
    bool openDefault();
    bool openUnheard();
    bool makeContext(const ALCint* attributes);

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    AudioOutput output_ = AudioOutput::Device;
    std::string deviceName_;
    bool paused_ = false;
    double unrendered_ = 0;  // seconds owed to the unheard device
};

}  // namespace engine
