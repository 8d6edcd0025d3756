#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"

namespace OskUtils::Sound {

class AudibleSound;
class SoundClip;
class SoundManagerEventProccessor;
class SoundPlaylist;

using PlaylistDelegate = std::function<void(SoundPlaylist& playlist)>;

// A fixed sequence of clips played one after the other on one object. While the current
// step's end is awaited, a routine on the object holds the playlist, so a playlist nobody
// else keeps still plays to its end; paused, stopped, finished or with its object gone,
// it lives only as long as its owners keep it.
class SoundPlaylist : public std::enable_shared_from_this<SoundPlaylist> {
public:
    SoundPlaylist(std::vector<std::shared_ptr<SoundClip>> sounds, engine::GameObject* target);
    ~SoundPlaylist();
    SoundPlaylist(const SoundPlaylist&) = delete;
    SoundPlaylist& operator=(const SoundPlaylist&) = delete;

    // From the first clip.
    void Play();
    // Plays the clip at the current index (without moving on).
    void PlayNext();
    // Throws std::out_of_range for an index outside the list; the current step then goes on.
    void stopAndGoto(int soundIndexInPlaylist);
    void StopCurrent();
    void Stop();
    void PausePlaylist(bool pauseCurrent);
    void UnPausePlayList(bool unPauseCurrentSound);

    bool isPlaying() const { return _isPlaying; }
    int currentSoundIndex() const { return _currentSoundIndex; }
    const std::shared_ptr<AudibleSound>& currentSound() const { return _currentSound; }
    const std::vector<std::shared_ptr<SoundClip>>& getSounds() const { return sounds; }
    double totalLength() const;

    engine::Event<SoundPlaylist&> PlaylistJump;
    engine::Event<SoundPlaylist&> PlaylistComplete;

private:
    void followCurrent();
    void leaveCurrent();
    void onStepEnd();
    bool stepCanEnd() const;
    void keepWhileStepCanEnd();
    static engine::Routine holdWhileStepCanEnd(std::shared_ptr<SoundPlaylist> self);

    std::vector<std::shared_ptr<SoundClip>> sounds;
    engine::Ref<SoundManagerEventProccessor> proccessor;
    bool _isPlaying = false;
    int _currentSoundIndex = 0;
    std::shared_ptr<AudibleSound> _currentSound;
    engine::Subscription completeSubscription_ = 0;
    engine::RoutineHandle holder_;
};

}  // namespace OskUtils::Sound
