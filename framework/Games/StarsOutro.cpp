/*
 * Shows the result of a stars game and then offers two ways on. start hides the stars and the
 * buttons, attaches the click handlers, resets the sound manager and turns the stored score into a
 * star count. A routine then reveals the stars one by one and the buttons last. Both click
 * handlers share leaving_, so once one of them has started to leave, later clicks do nothing.
 */
#include "framework/Games/StarsOutro.h"

#include "engine/Core/World.h"
#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Tween/Tweens.h"
#include "framework/Common/ObjectExtensions.h"
#include "framework/Events/MouseEventSystem.h"
#include "framework/Games/StarsScoreHelper.h"
#include "framework/Interface/InterfacePlayList/ActionList.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "framework/Interface/Navigation/SceneNames.h"

using OskUtils::Interface::Navigation::SceneNames;

namespace OskUtils::Interface {

using engine::Console;
using ::OskUtils::Events::MouseEventSystem;
using ::OskUtils::Events::MouseEventType;
using Navigation::Navigator;

REGISTER_COMPONENT(StarsOutro);

int StarsOutro::starCountOf(int starScore) {
    // Tested from the highest threshold down, so a score between two thresholds gets the lower
    // count: 99 gives 2.
    if (starScore >= 100) return 3;
    if (starScore >= 75) return 2;
    if (starScore >= 50) return 1;
    return 0;
}

void StarsOutro::start() {
    for (auto& star : stars)
        if (star) star->setActive(false);
    if (buttons) buttons->setActive(false);
    if (continueButton)
        Common::GetOrAddComponent<MouseEventSystem>(*continueButton).MouseEvent.add(*this, [this](engine::GameObject*, MouseEventType e) { onContinue(e); });
    if (restartButton)
        Common::GetOrAddComponent<MouseEventSystem>(*restartButton).MouseEvent.add(*this, [this](engine::GameObject*, MouseEventType e) { onRestart(e); });
    Sound::SoundManager::reset();
    sounds_ = Sound::SoundManager::getInstance();
    if (starSound) starClip_ = sounds_->addSound(starSound, Sound::SoundManager::SFX);
    else Console::logError(gameObject().path() + ": StarsOutro field 'starSound' is not set; the stars come silently", this);

    int score = StarsScoreHelper::GetScore();
    // Capped by the stars set in the scene, which keeps the index in showStars within range: a
    // score of 100 with two stars set shows 2.
    int count = std::min(starCountOf(score), int(stars.size()));
    Console::log("Outro: " + std::to_string(score) + " out of 100, " + std::to_string(count) + " stars", this);
    startRoutine(showStars(count));
}

engine::Routine StarsOutro::showStars(int count) {
    co_await engine::waitForSeconds(firstStarDelay);
    for (int i = 0; i < count; ++i) {
        if (stars[size_t(i)]) showStar(*stars[size_t(i)]);
        // The wait also follows the last star, so the buttons come after it has settled. With the
        // default delays, three stars bring the buttons after 0.5 + 3 × 0.7 = 2.6 seconds, and no
        // stars after 0.5.
        co_await engine::waitForSeconds(starInterval);
    }
    if (buttons) buttons->setActive(true);
}

void StarsOutro::showStar(engine::GameObject& star) {
    // The full scale is read before the star is shrunk, as it is the tween's target. Shrinking
    // comes before activation, so that the star does not appear at full size first.
    engine::Vector3 full = star.transform().localScale();
    star.transform().setLocalScale(full * 0.01f);
    star.setActive(true);
    engine::Tweens::scale(star.transform(), full, 0.45).setEase(engine::Ease::OutBack);
    if (starClip_) sounds_->Play(starClip_, sounds_->defaultPlayer(), true);
}

void StarsOutro::onContinue(MouseEventType type) {
    if (type != MouseEventType::CLICK || leaving_ || Navigator::getInstance().isLoading()) return;
    leaving_ = true;
    // On through the chapter, as after a game's outro film; home without a chapter.
    if (InterfacePlayList::ActionList* chapter = InterfacePlayList::ActionList::currentChapter()) chapter->ProccessAction(true);
    else Navigator::getInstance().LoadLevel(SceneNames::INTERFACE);
}

void StarsOutro::onRestart(MouseEventType type) {
    if (type != MouseEventType::CLICK || leaving_ || Navigator::getInstance().isLoading()) return;
    const std::string& game = StarsScoreHelper::LastGameScene();
    if (game.empty()) {
        Console::logError("Restart: no stars game has ended, so there is no game to play again", this);
        return;
    }
    // Set only after the check for a game, so that a refused restart leaves the continue button
    // working.
    leaving_ = true;
    Navigator::getInstance().LoadLevel(game);
}

}  // namespace OskUtils::Interface
