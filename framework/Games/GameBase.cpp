/*
 * Carries a game from its setup in start through its answers to its end. A good answer brings
 * sound and effect, a bad one costs a life, and both the last life and goodEnd lead to the derived
 * class's die. gameIsDead is the shared guard: beginDeath sets it and lets only the first caller
 * through, and from then on goodAnswer, badAnswer and goodEnd return without doing their work.
 */
#include "framework/Games/GameBase.h"

#include "engine/Core/World.h"
#include "engine/Platform/Console.h"
#include "engine/Tween/Tweens.h"
#include "framework/Visual/FadeScreen/FadeScreen.h"

namespace OskUtils::Games {

using engine::Console;

void GameBase::start() {
    registerAnswerSounds();
    if (!lifeHUD) lifeHUD = world().findObjectOfType<Interface::LifeHUD>();
    if (!lifeHUD) Console::logError(gameObject().path() + ": the game has no LifeHUD ('lifeHUD' is not set and the scene has none)", this);
}

bool GameBase::beginDeath() {
    if (gameIsDead) {
        Console::logWarning("Cannot call die more than 1 time!!!", this);
        return false;
    }
    gameIsDead = true;
    return true;
}

void GameBase::registerAnswerSounds() {
    Sound::SoundManager::reset();
    sManager = Sound::SoundManager::getInstance();
    struct Clip {
        const std::shared_ptr<engine::AudioClip>& clip;
        std::shared_ptr<Sound::SoundClip>& registered;
        const char* field;
    };
    // Each entry refers to the members themselves, so the assignment in the loop fills
    // goodFXSoundclip or badFXSoundclip directly.
    for (const Clip& c : {Clip{goodFXClip, goodFXSoundclip, "goodFXClip"}, Clip{badFXClip, badFXSoundclip, "badFXClip"}}) {
        if (c.clip) c.registered = sManager->addSound(c.clip, Sound::SoundManager::SFX);
        else Console::logError(gameObject().path() + ": game field '" + c.field + "' is not set; that answer stays silent", this);
    }
}

void GameBase::play(const std::shared_ptr<Sound::SoundClip>& clip) {
    // A clip field left unset was never registered, and before start there is no manager; either
    // way the answer is simply silent.
    if (!clip || !sManager) return;
    sManager->Play(clip, sManager->defaultPlayer(), true);
}

void GameBase::spawnGoodEffect(engine::Vector3 at) {
    if (!goodEffect) return;
    if (engine::GameObject* effect = goodEffect->instantiate(world())) effect->transform().setPosition(at);
}

void GameBase::goodAnswer(const engine::GameObject& answered) {
    if (gameIsDead) return;
    Console::log("Good click!");
    play(goodFXSoundclip);
    spawnGoodEffect(answered.transform().position());
}

bool GameBase::badAnswer() {
    if (gameIsDead) return false;
    // Without a LifeHUD one life counts as left after every bad answer, so such a game does not
    // end through mistakes.
    int lifes = lifeHUD ? lifeHUD->decreaseLifes() : 1;
    if (lifes <= 0) {
        Console::log("END GAME BAD!");
        die(0);
    }
    Console::log("Bad click!");
    // The losing tap goes straight on to the outro; the end has stopped every sound.
    if (lifes > 0) play(badFXSoundclip);
    return lifes > 0;
}

bool GameBase::badAnswer(engine::GameObject& tapped) {
    // The wiggle comes before the check for an ended game, so a tap after the end still shakes the
    // object.
    wiggleNo(tapped);
    return badAnswer();
}

void GameBase::wiggleNo(engine::GameObject& tapped) {
    // A shake ends where it began, so a second one during the first would keep the tilt.
    engine::Tween& running = wiggles_[tapped.instanceId()];
    if (running.isActive()) return;
    // `running` refers to the map's entry, so this stores the new shake where the next tap on the
    // same object will look for it.
    running = engine::Tweens::shakeRotation(tapped.transform(), WIGGLE_SECONDS, {0, 0, WIGGLE_DEGREES}, 14, 0, true)
                  .setTarget(tapped);
}

void GameBase::goodEnd() {
    if (gameIsDead) return;
    Console::log("END GAME GOOD!");
    die(1);
}

Visual::FadeScreen& GameBase::createFadeScreen() {
    return Visual::FadeScreen::CreateFadeScreen(Visual::FadeState::INVISIBLE, "foreground9");
}

}  // namespace OskUtils::Games
