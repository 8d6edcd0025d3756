#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioMixerGroup.h"
#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "framework/Data/ISoundLayerVolumes.h"

namespace OskUtils::Sound {

class AudibleSound;
class SoundClip;
class SoundLayer;
class SoundPlaylist;
class SoundManager;

using SoundManagerCreated = std::function<void(const std::shared_ptr<SoundManager>& sManager)>;
using AudioClips = std::vector<std::shared_ptr<engine::AudioClip>>;
using SoundClips = std::vector<std::shared_ptr<SoundClip>>;
using AudibleSounds = std::vector<std::shared_ptr<AudibleSound>>;

// Every effect, voice and tune plays through here: clips are registered on named volume
// layers and each play makes an audible sound on a target object. One instance, living as
// long as the scene object its sounds play on by default; main thread only.
class SoundManager : public Data::ISoundLayerVolumes, public std::enable_shared_from_this<SoundManager> {
    struct Made {};

public:
    static constexpr const char* BACKGROUND = "BACKGROUND";
    static constexpr const char* VOICE = "VOICE";
    static constexpr const char* SFX = "SFX";
    static constexpr const char* DEFAULT_SOUND_PLAYER = "DEFAULT_SOUND_PLAYER";
    // At this many remembered sounds, the next play first cleans up the finished ones.
    static constexpr int MaxAudioSourceThershold = 200;

    // Builds the manager (and raises OnSoundManagerCreated) when there is none; makes a new
    // default player object in the current scene when the old one is gone.
    static std::shared_ptr<SoundManager> getInstance();
    // The instance if there is one; never builds.
    static std::shared_ptr<SoundManager> current();
    static void reset();

    // The output group of every source made from now on.
    static void setMixer(std::shared_ptr<engine::AudioMixerGroup> mixer);
    static const std::shared_ptr<engine::AudioMixerGroup>& getMixer();

    static engine::Event<const std::shared_ptr<SoundManager>&> OnSoundManagerCreated;

    explicit SoundManager(Made);
    ~SoundManager() override;
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    std::shared_ptr<SoundLayer> addLayer(const std::string& name);
    // Throws std::invalid_argument when a layer of that name is already listed.
    std::shared_ptr<SoundLayer> addLayer(const std::shared_ptr<SoundLayer>& layer);
    std::vector<std::shared_ptr<SoundLayer>> getLayers() const { return layers; }
    std::shared_ptr<SoundLayer> getLayerByName(const std::string& name) const;
    const std::shared_ptr<SoundLayer>& defaultLayer() const { return defaultLayer_; }

    std::shared_ptr<SoundClip> addSound(const std::shared_ptr<engine::AudioClip>& clip);
    std::shared_ptr<SoundClip> addSound(const std::shared_ptr<engine::AudioClip>& clip, const std::string& layerName);
    std::shared_ptr<SoundClip> addSound(const std::shared_ptr<engine::AudioClip>& clip, const std::shared_ptr<SoundLayer>& layer);
    SoundClips addSounds(const AudioClips& clips);
    SoundClips addSounds(const AudioClips& clips, const std::string& layerName);
    SoundClips addSounds(const AudioClips& clips, const std::shared_ptr<SoundLayer>& layer);

    std::shared_ptr<AudibleSound> Play(const std::shared_ptr<SoundClip>& sound);
    // With reuse, a finished sound of the same clip plays again on its own object.
    std::shared_ptr<AudibleSound> Play(const std::shared_ptr<SoundClip>& sound, engine::GameObject* playOn, bool tryToReUse);
    // For the caller to run on one of its components: waits in game time, then plays.
    engine::Routine PlayWithDelay(const std::shared_ptr<SoundClip>& sound, engine::GameObject* playOn, double delayInSeconds);
    engine::Routine PlayWithDelay(const std::shared_ptr<SoundClip>& sound, double delayInSeconds);

    std::shared_ptr<SoundPlaylist> createPlaylist(const SoundClips& sounds);
    std::shared_ptr<SoundPlaylist> createPlaylist(const SoundClips& sounds, engine::GameObject* playOn);

    AudibleSounds getAudibleSounds() const { return currentlyPlayingSounds; }
    AudibleSounds getAudibleSoundByName(const std::string& name) const;
    AudibleSounds getAudibleSoundsByLayer(const std::shared_ptr<SoundLayer>& layer) const;
    AudibleSounds getAudibleSoundsByLayer(const std::string& layerName) const;
    // Every sound made or reused by Play whose source has not been cleaned up yet.
    const AudibleSounds& getPersistentAudibleList() const { return persistentAudibleList; }

    void StopAll();
    bool IsPlaying(const std::shared_ptr<SoundClip>& soundClip) const;
    // Destroys the sources of every sound that is not playing and forgets those sounds.
    void CleanUp();

    engine::GameObject* defaultPlayer() const { return defaultPlayer_.get(); }
    bool listsLayer(const SoundLayer& layer) const;

    // The settings' way to the layers.
    void setLayerVolume(const std::string& layerName, float volume) override;

private:
    friend class AudibleSound;
    void addPlaying(const std::shared_ptr<AudibleSound>& sound);
    void removePlaying(const AudibleSound& sound);
    void makeDefaultPlayer();
    static engine::Routine playLater(std::shared_ptr<SoundManager> self, std::shared_ptr<SoundClip> sound,
                                     engine::Ref<engine::GameObject> playOn, bool onDefaultPlayer, double delayInSeconds);

    std::vector<std::shared_ptr<SoundLayer>> layers;
    std::shared_ptr<SoundLayer> defaultLayer_;
    AudibleSounds currentlyPlayingSounds;
    AudibleSounds persistentAudibleList;
    engine::Ref<engine::GameObject> defaultPlayer_;
};

}  // namespace OskUtils::Sound
