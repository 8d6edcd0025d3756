/*
 * Owns the single sound manager, its volume layers and the lists of sounds it has started. A clip
 * must first be registered on a listed layer; Play then checks it, reuses or creates an audible
 * sound, and records that sound in two lists. One list holds the sounds counted as playing, the
 * other remembers sounds until CleanUp drops the finished ones. Delayed plays go through the same
 * Play once their wait is over.
 */
#include "framework/Sound/SoundManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Core/World.h"
#include "engine/Platform/Console.h"
#include "framework/Data/SaveDataManager.h"
#include "framework/Sound/AudibleSound.h"
#include "framework/Sound/SoundClip.h"
#include "framework/Sound/SoundLayer.h"
#include "framework/Sound/SoundManagerEventProccessor.h"
#include "framework/Sound/SoundPlaylist.h"

namespace OskUtils::Sound {

using engine::Console;

engine::Event<const std::shared_ptr<SoundManager>&> SoundManager::OnSoundManagerCreated;

namespace {
std::shared_ptr<SoundManager> instance;
// Kept outside the manager, so the chosen mixer group survives reset().
std::shared_ptr<engine::AudioMixerGroup> outputMixer;

// Settings changes reach the layers of whatever manager exists when they happen; a manager
// built later gets the stored volumes through its creation event.
[[maybe_unused]] const bool volumesInstalled = [] {
    Data::SaveDataManager::setSoundLayersProvider([]() -> Data::ISoundLayerVolumes* { return instance.get(); });
    return true;
}();
}  // namespace

std::shared_ptr<SoundManager> SoundManager::getInstance() {
    bool created = false;
    if (!instance) {
        instance = std::make_shared<SoundManager>(Made{});
        created = true;
    }
    // This local copy keeps the manager alive until the return, even if a creation handler calls
    // reset().
    std::shared_ptr<SoundManager> manager = instance;
    if (!manager->defaultPlayer_) manager->makeDefaultPlayer();
    // Raised last, when the instance is installed and has its player: a handler that calls
    // getInstance() gets this manager instead of building another, and can play at once.
    if (created) OnSoundManagerCreated.invoke(manager);
    return manager;
}

std::shared_ptr<SoundManager> SoundManager::current() { return instance; }

// The old manager is released at the end of this function, but lives on while someone else holds
// it, such as a delayed play still waiting.
void SoundManager::reset() {
    // Moved out first: the old manager's destruction must not find itself still installed.
    std::shared_ptr<SoundManager> old = std::move(instance);
    instance.reset();
}

void SoundManager::setMixer(std::shared_ptr<engine::AudioMixerGroup> mixer) { outputMixer = std::move(mixer); }

const std::shared_ptr<engine::AudioMixerGroup>& SoundManager::getMixer() { return outputMixer; }

// These three names are taken from the start, so adding another layer called "SFX" throws. No
// shared_ptr owns the object yet, so nothing called from here may use shared_from_this().
SoundManager::SoundManager(Made) {
    addLayer(BACKGROUND);
    addLayer(VOICE);
    defaultLayer_ = addLayer(SFX);
}

SoundManager::~SoundManager() {
    // Clips and their layers hold each other; a dropped manager's layers let go of their clips
    // (clips still held elsewhere keep their layer and can tell it is no longer managed).
    for (auto& layer : layers) layer->sounds.clear();
}

void SoundManager::makeDefaultPlayer() {
    engine::GameObject& player = engine::World::current().createObject(DEFAULT_SOUND_PLAYER);
    player.addComponent<SoundManagerEventProccessor>();
    defaultPlayer_ = player;
}

std::shared_ptr<SoundLayer> SoundManager::addLayer(const std::string& name) {
    return addLayer(std::make_shared<SoundLayer>(name));
}

std::shared_ptr<SoundLayer> SoundManager::addLayer(const std::shared_ptr<SoundLayer>& layer) {
    // The layer must not be null, as its name is read before anything else.
    if (getLayerByName(layer->Name()))
        throw std::invalid_argument("Layer names should be unique, layer with name " + layer->Name() + " already exists.");
    layers.push_back(layer);
    return layer;
}

std::shared_ptr<SoundLayer> SoundManager::getLayerByName(const std::string& name) const {
    for (const auto& layer : layers)
        if (layer->Name() == name) return layer;
    return nullptr;
}

bool SoundManager::listsLayer(const SoundLayer& layer) const {
    // Compares addresses, not names: a dropped manager's "SFX" layer is not this manager's "SFX"
    // layer.
    return std::any_of(layers.begin(), layers.end(), [&](const auto& l) { return l.get() == &layer; });
}

std::shared_ptr<SoundClip> SoundManager::addSound(const std::shared_ptr<engine::AudioClip>& clip) {
    return addSound(clip, defaultLayer_);
}

std::shared_ptr<SoundClip> SoundManager::addSound(const std::shared_ptr<engine::AudioClip>& clip, const std::string& layerName) {
    return addSound(clip, getLayerByName(layerName));
}

std::shared_ptr<SoundClip> SoundManager::addSound(const std::shared_ptr<engine::AudioClip>& clip,
                                                  const std::shared_ptr<SoundLayer>& layer) {
    // Each call makes a new registration, even for an audio clip added before. With a null layer,
    // as after an unknown layer name, the clip is returned without a parent and Play will refuse
    // it.
    auto sound = std::make_shared<SoundClip>(clip);
    if (layer) layer->addSound(sound);
    return sound;
}

SoundClips SoundManager::addSounds(const AudioClips& clips) { return addSounds(clips, defaultLayer_); }

SoundClips SoundManager::addSounds(const AudioClips& clips, const std::string& layerName) {
    return addSounds(clips, getLayerByName(layerName));
}

SoundClips SoundManager::addSounds(const AudioClips& clips, const std::shared_ptr<SoundLayer>& layer) {
    SoundClips added;
    added.reserve(clips.size());
    // The result has one entry per input in the same order, so indexes match.
    for (const auto& clip : clips) added.push_back(addSound(clip, layer));
    return added;
}

std::shared_ptr<AudibleSound> SoundManager::Play(const std::shared_ptr<SoundClip>& sound) {
    return Play(sound, defaultPlayer(), false);
}

std::shared_ptr<AudibleSound> SoundManager::Play(const std::shared_ptr<SoundClip>& sound, engine::GameObject* playOn,
                                                 bool tryToReUse) {
    if (!sound || !playOn || playOn->isDestroying()) {
        Console::logWarning("Invalid parameters:" + (sound ? sound->Name() : std::string()) + "," +
                            (playOn ? playOn->name() : std::string()));
        return nullptr;
    }
    // With 200 entries of which 150 have finished, CleanUp leaves 50 and this play makes it 51.
    // Playing sounds stay, so the list can grow past the threshold.
    if (persistentAudibleList.size() >= size_t(MaxAudioSourceThershold)) CleanUp();

    const std::shared_ptr<SoundLayer>& layer = sound->ParentLayer();
    if (!layer) {
        Console::logWarning("Cannot play " + sound->Name() + " because it's not on a layer!");
        return nullptr;
    }
    if (!listsLayer(*layer)) {
        Console::logWarning("Cannot play " + sound->Name() + " because its layer is not managed by SoundManager, returning null.");
        return nullptr;
    }

    std::shared_ptr<AudibleSound> audible;
    if (tryToReUse) {
        // The last finished sound of the clip in the list: searched from the end, which
        // finds the same one sooner.
        for (auto it = persistentAudibleList.rbegin(); it != persistentAudibleList.rend() && !audible; ++it)
            if ((*it)->Sound() == sound && !(*it)->isPlaying()) audible = *it;
    }
    if (audible) audible->Play();
    else audible = AudibleSound::create(sound, *playOn, shared_from_this());

    // A reused sound may still be in the playing list, so addPlaying checks for it; the remembered
    // list below takes a further entry without a check.
    addPlaying(audible);
    persistentAudibleList.push_back(audible);
    return audible;
}

engine::Routine SoundManager::PlayWithDelay(const std::shared_ptr<SoundClip>& sound, engine::GameObject* playOn,
                                            double delayInSeconds) {
    // The target is kept as a Ref and resolved after the wait, since a raw pointer could outlive
    // its object.
    return playLater(shared_from_this(), sound, engine::Ref<engine::GameObject>(playOn), false, delayInSeconds);
}

engine::Routine SoundManager::PlayWithDelay(const std::shared_ptr<SoundClip>& sound, double delayInSeconds) {
    // The flag makes playLater look up the default player after the wait, so one replaced in the
    // meantime is used.
    return playLater(shared_from_this(), sound, nullptr, true, delayInSeconds);
}

// Static and with parameters by value, so the coroutine owns what it needs: the caller's
// references may be gone when it resumes, and self keeps the manager alive.
engine::Routine SoundManager::playLater(std::shared_ptr<SoundManager> self, std::shared_ptr<SoundClip> sound,
                                        engine::Ref<engine::GameObject> playOn, bool onDefaultPlayer, double delayInSeconds) {
    co_await engine::waitForSeconds(delayInSeconds);
    self->Play(sound, onDefaultPlayer ? self->defaultPlayer() : playOn.get(), false);
}

std::shared_ptr<SoundPlaylist> SoundManager::createPlaylist(const SoundClips& sounds) {
    return createPlaylist(sounds, defaultPlayer());
}

std::shared_ptr<SoundPlaylist> SoundManager::createPlaylist(const SoundClips& sounds, engine::GameObject* playOn) {
    // A null target falls back to the default player here, whereas Play refuses one.
    if (!playOn) playOn = defaultPlayer();
    return std::make_shared<SoundPlaylist>(sounds, playOn);
}

AudibleSounds SoundManager::getAudibleSoundByName(const std::string& name) const {
    AudibleSounds found;
    for (const auto& sound : currentlyPlayingSounds)
        if (sound->Name() == name) found.push_back(sound);
    return found;
}

AudibleSounds SoundManager::getAudibleSoundsByLayer(const std::shared_ptr<SoundLayer>& layer) const {
    // Goes by the layer's name, so a different layer object of the same name gives the same
    // result.
    return layer ? getAudibleSoundsByLayer(layer->Name()) : AudibleSounds{};
}

AudibleSounds SoundManager::getAudibleSoundsByLayer(const std::string& layerName) const {
    AudibleSounds found;
    for (const auto& sound : currentlyPlayingSounds) {
        const auto& layer = sound->Sound()->ParentLayer();
        // A clip can have been taken off its layer since it started; such sounds are skipped.
        if (layer && layer->Name() == layerName) found.push_back(sound);
    }
    return found;
}

void SoundManager::StopAll() {
    // Works on a copy, because removePlaying may shorten the list while sounds are being stopped.
    AudibleSounds snapshot = currentlyPlayingSounds;
    for (const auto& sound : snapshot) sound->Stop();
}

bool SoundManager::IsPlaying(const std::shared_ptr<SoundClip>& soundClip) const {
    AudibleSounds snapshot = currentlyPlayingSounds;
    // Being listed is not enough: the sound must also report that it is playing.
    return std::any_of(snapshot.begin(), snapshot.end(),
                       [&](const auto& sound) { return sound->Sound() == soundClip && sound->isPlaying(); });
}

void SoundManager::CleanUp() {
    // The copy allows erasing from the real list inside the loop. A sound entered twice through
    // reuse is also met twice here, and loses one entry each time.
    AudibleSounds snapshot = persistentAudibleList;
    for (const auto& sound : snapshot) {
        if (sound->isPlaying()) continue;
        sound->CleanUp();
        auto it = std::find(persistentAudibleList.begin(), persistentAudibleList.end(), sound);
        if (it != persistentAudibleList.end()) persistentAudibleList.erase(it);
    }
}

void SoundManager::setLayerVolume(const std::string& layerName, float volume) {
    // An unknown layer name is ignored without a warning.
    if (std::shared_ptr<SoundLayer> layer = getLayerByName(layerName)) layer->Volume(volume);
}

void SoundManager::addPlaying(const std::shared_ptr<AudibleSound>& sound) {
    if (std::find(currentlyPlayingSounds.begin(), currentlyPlayingSounds.end(), sound) == currentlyPlayingSounds.end())
        currentlyPlayingSounds.push_back(sound);
}

// Takes a reference and compares addresses, so a sound needs no shared_ptr to itself. The erase
// may drop the last reference, so a caller that goes on using the sound must hold its own.
void SoundManager::removePlaying(const AudibleSound& sound) {
    auto it = std::find_if(currentlyPlayingSounds.begin(), currentlyPlayingSounds.end(),
                           [&](const auto& s) { return s.get() == &sound; });
    if (it != currentlyPlayingSounds.end()) currentlyPlayingSounds.erase(it);
}

}  // namespace OskUtils::Sound
