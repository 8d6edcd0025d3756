#pragma once
#include <AL/alc.h>

#include <future>
#include <string>
#include <vector>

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
// Opening takes a fifth of a second, so the application starts it on a worker thread
// (openInBackground) while the window and the first scene come up; get() waits for it,
// so a sound asked for early plays once the device is there instead of being lost.
class AudioDevice {
public:
    // The opened device; waits for an opening still under way, opens it here if none was
    // started. The outcome is reported on the console by the first get().
    static AudioDevice& get();
    // Starts opening on a worker thread; does nothing once started.
    static void openInBackground();
    // Whether get() would return at once.
    static bool opened();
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

    // Mixing also stops once no source has sounded for `restAfter` seconds or a little
    // more (an idle mixer still wakes many times a second) and starts again for the next
    // sound. The sources are made known here and asked at most once in that time; `wake`
    // comes before a source plays, `restIfSilent` with each frame's real time.
    void sourceMade(unsigned int source);
    void sourceGone(unsigned int source);
    void wake();
    void restIfSilent(double now);
    bool resting() const { return resting_; }
    static constexpr double restAfter = 2.0;

    // Renders and discards `seconds` of sound on the unheard device, so that its sources
    // move on with the frames; nothing for the other outputs.
    void advance(double seconds);

    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

private:
    AudioDevice();
    ~AudioDevice();
    static AudioDevice& instance();
    void startOpening();
    void open();
    void report();
    bool openDefault();
    bool openUnheard();
    bool makeContext(const ALCint* attributes);
    void applyMixing();
    bool anySounding() const;

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    AudioOutput output_ = AudioOutput::Device;
    std::string deviceName_;
    bool paused_ = false, resting_ = false;
    // What the mixer is told: stopped while paused or resting.
    bool mixingStopped_ = false;
    std::vector<unsigned int> sources_;
    double lastSound_ = -1;  // real time a source was last heard sounding
    double unrendered_ = 0;  // seconds owed to the unheard device
    std::string why_;        // why the output is not the default device, if it is not
    bool started_ = false, reported_ = false;
    std::shared_future<void> opening_;
};

}  // namespace engine
