#pragma once
#include <memory>
#include <optional>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioMixerGroup.h"
#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Scene/Fields.h"

namespace engine {

// Plays one clip at a time, not placed in space. Its loudness is its volume times its
// mixer group's volume. `play` starts the clip from its play position (the start, or the
// time set while it was not playing), resumes a paused source, and starts a playing one
// over. A disabled source is stopped.
class AudioSource : public Component {
public:
    static void reflect(Fields<AudioSource>& f) {
        f.field("clip", &AudioSource::clip_)
            .field("volume", &AudioSource::volume_)
            .field("loop", &AudioSource::loop_)
            .field("playOnAwake", &AudioSource::playOnAwake_)
            .field("mixerGroup", &AudioSource::mixerGroup_);
    }

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Stops the source; the play position goes back to the start.
    void setClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return volume_; }
    void setVolume(float volume);  // clamped to [0, 1]
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool play) { playOnAwake_ = play; }
    const std::shared_ptr<AudioMixerGroup>& mixerGroup() const { return mixerGroup_; }
    void setMixerGroup(std::shared_ptr<AudioMixerGroup> group);

    void play();
    void pause();
    void stop();
    bool isPlaying() const;
    bool isPaused() const;
    // Play position in seconds, read and write; written values are kept within the clip.
    double time() const;
    void setTime(double seconds);

    // The gain the output plays the source at: volume times the group's volume.
    float outputVolume() const;

    ~AudioSource() override;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    bool ensureSource();
    void releaseSource();
    void attachClip();
    void applyGain();
    void follow(const std::shared_ptr<AudioMixerGroup>& group);
    int state() const;

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = false;
    std::shared_ptr<AudioMixerGroup> mixerGroup_;

    unsigned int source_ = 0;
    unsigned int attached_ = 0;   // the buffer the OpenAL source holds
    double pendingTime_ = 0;      // where the next play starts while stopped
    Subscription groupSubscription_ = 0;
    std::weak_ptr<AudioMixerGroup> followed_;  // the group whose volume changes reach us
};

}  // namespace engine
