#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/GameObject.h"
#include "framework/Sound/SoundManager.h"
#include "tests/support/TestWorld.h"

// The null output mixes in real time: a source's end is waited for on the wall clock,
// bounded far beyond the clip's length.
template <class Pred>
bool waitRealtime(Pred pred, double seconds = 5.0) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (pred()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return pred();
}

inline size_t sourcesOn(const engine::GameObject* go) { return go ? go->getComponents<engine::AudioSource>().size() : 0; }

// A world with a fresh sound manager of its own; the manager is dropped again before the
// world goes.
class SoundWorld {
public:
    SoundWorld() {
        sm = OskUtils::Sound::SoundManager::getInstance();
    }
    ~SoundWorld() {
        sm.reset();
    }

    std::shared_ptr<OskUtils::Sound::SoundClip> clip(const std::string& path, const std::string& layer = "SFX") {
        return sm->addSound(engine::AudioClip::load(path), layer);
    }

    TestWorld t;
    std::shared_ptr<OskUtils::Sound::SoundManager> sm;
};
