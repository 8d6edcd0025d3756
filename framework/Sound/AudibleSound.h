#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Audio/AudioSource.h"
#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"

namespace OskUtils::Sound {

class SoundClip;
class SoundLayer;
class SoundManager;
class SoundManagerEventProccessor;
class AudibleSound;

using AudibleSoundDelegate = std::function<void(const std::shared_ptr<AudibleSound>& sound)>;

// One playing instance of a clip: an audio source of its own on the target object, the
// layer's volume followed, and its end reported after the clip's length in game time.
class AudibleSound : public std::enable_shared_from_this<AudibleSound> {
    struct Made {};

public:
    // Makes the sound and plays it, listed by `manager` (the current one when none is given).
    // A failure is a warning; the sound then has no source.
    static std::shared_ptr<AudibleSound> create(const std::shared_ptr<SoundClip>& sound, engine::GameObject& target,
                                                const std::shared_ptr<SoundManager>& manager = nullptr);
    AudibleSound(Made, std::shared_ptr<SoundClip> sound, engine::GameObject& target, const std::shared_ptr<SoundManager>& manager);
    ~AudibleSound();
    AudibleSound(const AudibleSound&) = delete;
    AudibleSound& operator=(const AudibleSound&) = delete;

    // Starts the clip (resumes it when paused) and the wait for its end.
    void Play();
    void Pause(bool removeFromPlaying);
    // Ends the sound without SoundComplete.
    void Stop();
    // Destroys the audio source; a later Play makes a new one.
    void CleanUp();

    const std::shared_ptr<SoundClip>& Sound() const { return _sound; }
    bool UpdateVolumeFromLayer() const { return _updateVolumeFromLayer; }
    void UpdateVolumeFromLayer(bool follow);

    bool isPlaying() const;
    bool loop() const;
    void loop(bool on);
    double Length() const;
    float ActualVolume() const;
    void ActualVolume(float volume);
    double Position() const;
    void Position(double seconds);
    std::string Name() const;

    engine::AudioSource* source() const { return source_.get(); }
    engine::GameObject* target() const { return target_.get(); }
    SoundManagerEventProccessor* proccessor() const { return proccessor_.get(); }
    const engine::RoutineHandle& dispatcher() const { return dispatcher_; }

    engine::Event<const std::shared_ptr<AudibleSound>&> SoundComplete;

private:
    void construct();
    // The manager whose lists hold this sound; a sound of a dropped manager joins the current one.
    std::shared_ptr<SoundManager> manager();
    void leavePlayingList();
    bool subscribeToLayer();  // false when the clip is on no layer
    void unsubscribeFromLayer();
    void onLayerVolume(float newVolume);
    void addSource();
    void stopDispatcher();
    void startDispatcher();
    static engine::Routine waitForEnd(std::shared_ptr<AudibleSound> self, double seconds);

    std::shared_ptr<SoundClip> _sound;
    std::weak_ptr<SoundManager> manager_;
    bool _updateVolumeFromLayer = true;
    engine::Ref<engine::AudioSource> source_;
    engine::Ref<engine::GameObject> target_;
    engine::Ref<SoundManagerEventProccessor> proccessor_;
    engine::RoutineHandle dispatcher_;
    std::weak_ptr<SoundLayer> subscribedLayer_;
    engine::Subscription layerSubscription_ = 0;
};

}  // namespace OskUtils::Sound
