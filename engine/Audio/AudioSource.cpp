/*
 * Drives one OpenAL source for each component, made at the first `play` that needs it and kept
 * until `releaseSource`. The setters store their value and pass it on only if a source exists, so
 * `ensureSource` applies the stored loop flag and gain to a new one. `play` makes the source,
 * attaches the clip's buffer, applies a waiting position and starts it. Volume changes of the
 * followed mixer group come back through `applyGain`.
 */
#include "engine/Audio/AudioSource.h"

#include <AL/al.h>

#include <algorithm>

#include "engine/Audio/AudioDevice.h"
#include "engine/Core/GameObject.h"
#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"

namespace engine {

REGISTER_COMPONENT(AudioSource);

bool AudioSource::ensureSource() {
    if (source_) return true;
    AudioDevice& device = AudioDevice::get();
    if (!device.usable()) return false;
    // Clears any earlier error, so that the check below sees only the result of `alGenSources`.
    alGetError();
    alGenSources(1, &source_);
    if (alGetError() != AL_NO_ERROR) {
        // Zero stands for "no source" throughout, so the next `play` tries again.
        source_ = 0;
        Console::logError("Audio: no more sources can play at once; '" + gameObject().path() + "' stays silent", this);
        return false;
    }
    device.sourceMade(source_);
    alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);  // not placed in space
    alSource3f(source_, AL_POSITION, 0, 0, 0);
    alSourcei(source_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
    applyGain();
    return true;
}

// OpenAL refuses a new buffer on a playing or paused source, hence the stop first. When the buffer
// is unchanged nothing is touched, which lets `play` resume a paused source where it was. Needs an
// existing source.
void AudioSource::attachClip() {
    unsigned int buffer = clip_ ? clip_->buffer() : 0;
    if (buffer == attached_) return;
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, ALint(buffer));
    attached_ = buffer;
}

float AudioSource::outputVolume() const {
    if (!source_) return volume_ * (mixerGroup_ ? mixerGroup_->volume() : 1.0f);
    ALfloat gain = 0;
    alGetSourcef(source_, AL_GAIN, &gain);
    return gain;
}

void AudioSource::applyGain() {
    if (source_) alSourcef(source_, AL_GAIN, volume_ * (mixerGroup_ ? mixerGroup_->volume() : 1.0f));
}

void AudioSource::follow(const std::shared_ptr<AudioMixerGroup>& group) {
    // The group is held weakly, so one that has already gone is skipped, its event having gone
    // with it. Unsubscribing first keeps a source on one group at a time.
    if (auto old = followed_.lock()) old->volumeChanged.remove(groupSubscription_);
    followed_ = group;
    groupSubscription_ = group ? group->volumeChanged.add(*this, [this] { applyGain(); }) : 0;
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    if (source_) {
        // The buffer is detached before the old clip is let go, because OpenAL won't delete a
        // buffer that a source still holds.
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);
        attached_ = 0;
    }
    clip_ = std::move(clip);
    pendingTime_ = 0;
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    applyGain();
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    if (source_) alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioSource::setMixerGroup(std::shared_ptr<AudioMixerGroup> group) {
    mixerGroup_ = std::move(group);
    follow(mixerGroup_);
    applyGain();
}

// Without a source this reads as AL_INITIAL, so `isPlaying` and `isPaused` are both false.
int AudioSource::state() const {
    if (!source_) return AL_INITIAL;
    ALint s = AL_INITIAL;
    alGetSourcei(source_, AL_SOURCE_STATE, &s);
    return s;
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) {
        Console::logWarning("Can't play a disabled audio source ('" + gameObject().path() + "')", this);
        return;
    }
    // `ensureSource` comes last, so that no source is spent on a clip without a buffer.
    if (!clip_ || !clip_->buffer() || !ensureSource()) return;
    attachClip();
    int s = state();
    // A playing source is rewound, and a paused one falls through both branches and resumes at
    // `alSourcePlay`. Otherwise the waiting position applies: 1.5 s at 44100 Hz is sample 66150.
    if (s == AL_PLAYING) {
        alSourceRewind(source_);
    } else if (s != AL_PAUSED && pendingTime_ > 0) {
        alSourcei(source_, AL_SAMPLE_OFFSET, ALint(pendingTime_ * clip_->frequency()));
    }
    pendingTime_ = 0;
    AudioDevice::get().wake();
    alSourcePlay(source_);
}

void AudioSource::pause() {
    if (state() == AL_PLAYING) alSourcePause(source_);
}

void AudioSource::stop() {
    if (source_) alSourceStop(source_);
    pendingTime_ = 0;
}

bool AudioSource::isPlaying() const { return state() == AL_PLAYING; }
bool AudioSource::isPaused() const { return state() == AL_PAUSED; }

// A source that is neither playing nor paused reports the waiting position, which `play` resets,
// so a clip that ran out reads 0.
double AudioSource::time() const {
    int s = state();
    if ((s != AL_PLAYING && s != AL_PAUSED) || !clip_ || clip_->frequency() <= 0) return pendingTime_;
    ALint offset = 0;
    alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
    return double(offset) / clip_->frequency();
}

void AudioSource::setTime(double seconds) {
    if (!clip_ || clip_->samples() <= 0) return;
    // The last sample is the furthest a position can point.
    double last = double(clip_->samples() - 1) / clip_->frequency();
    // With 1000 samples at 500 Hz, a request for 5 s becomes 1.998 s.
    double t = std::clamp(seconds, 0.0, last);
    int s = state();
    if (s == AL_PLAYING || s == AL_PAUSED) alSourcei(source_, AL_SAMPLE_OFFSET, ALint(t * clip_->frequency()));
    else pendingTime_ = t;
}

void AudioSource::awake() {
    // The reflected fields are bound straight to the members, past the setters, so the clamping
    // and the group subscription are made up for here.
    volume_ = std::clamp(volume_, 0.0f, 1.0f);
    follow(mixerGroup_);
}

void AudioSource::onEnable() {
    if (playOnAwake_) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { releaseSource(); }

AudioSource::~AudioSource() { releaseSource(); }

// Runs from both `onDestroy` and the destructor; the zeroed `source_` makes the second run
// harmless. `sourceGone` can still be given the id after the deletion, since `alDeleteSources`
// leaves the variable as it was.
void AudioSource::releaseSource() {
    follow(nullptr);
    if (source_ && AudioDevice::isOpen()) {
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);
        alDeleteSources(1, &source_);
        AudioDevice::get().sourceGone(source_);
    }
    source_ = 0;
    attached_ = 0;
}

}  // namespace engine
