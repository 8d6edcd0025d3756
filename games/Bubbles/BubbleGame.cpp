/*
 * Keeps the screen filled with bubbles and scores the taps on them. After the template check,
 * SpawnBubbles adds a bubble every quarter second until six are up. Each tap arrives in
 * OnBubbleClick, which removes the bubble, counts it or takes a life, and then ends the game or
 * tops the screen up again. The references in _spawnedBubbles can go empty, so they are tested
 * before use.
 */
#include "games/Bubbles/BubbleGame.h"

#include <algorithm>
#include <string>

#include "engine/Core/World.h"
#include "engine/Platform/Console.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Tween/Tweens.h"

REGISTER_COMPONENT(BubbleGame);

using engine::Console;

void BubbleGame::start() {
    VadIza_MainGameScript::start();
    // A template that fails the check leaves the game running without any bubbles, as SpawnBubbles
    // is then not started.
    _playable = checkTemplate();
    if (_toFound < 1) {
        Console::logError(gameObject().path() + ": field '_toFound' is " + std::to_string(_toFound) + "; one wanted face wins", this);
        _toFound = 1;
    }
    if (!_spawnPoint) Console::logError(gameObject().path() + ": field '_spawnPoint' is not set; bubbles appear in the middle", this);
    if (_playable) startRoutine(SpawnBubbles());
}

bool BubbleGame::checkTemplate() {
    const std::string where = gameObject().path() + ": field '_bubblePrefab'";
    if (!_bubblePrefab) {
        Console::logError(where + " is not set; no bubbles can be shown", this);
        return false;
    }
    // The faces are counted on a trial instance, which is removed at once so that it never joins
    // the game.
    engine::GameObject* probe = _bubblePrefab->instantiate(world());
    Bubble* bubble = probe ? probe->getComponent<Bubble>() : nullptr;
    int faces = bubble ? bubble->childCount() : 0;
    if (probe) world().destroyImmediate(*probe);
    // The trial instance is gone by now, so `bubble` only tells whether the component was found;
    // its face count had to be read before.
    if (!bubble) {
        Console::logError(where + ": template '" + _bubblePrefab->path() + "' has no Bubble; no bubbles can be shown", this);
        return false;
    }
    if (faces != Bubble::faceCount) {
        Console::logError("templates/" + _bubblePrefab->path() + ".json: field 'children' holds " + std::to_string(faces) + " faces, " +
                              std::to_string(Bubble::faceCount) + " are needed; no bubbles can be shown",
                          this);
        return false;
    }
    return true;
}

std::vector<engine::Vector3> BubbleGame::destinationPoints() const {
    std::vector<engine::Vector3> points;
    // Places that are not set are skipped, so the result can be shorter than the field, or empty.
    for (auto& d : _destinations)
        if (d) points.push_back(d->transform().position());
    return points;
}

void BubbleGame::forgetDestroyed() {
    std::erase_if(_spawnedBubbles, [](const engine::Ref<Bubble>& b) { return !b; });
}

int BubbleGame::bubblesLeft() const {
    return int(std::ranges::count_if(_spawnedBubbles, [](const engine::Ref<Bubble>& b) { return bool(b); }));
}

bool BubbleGame::anyShows(bool firstGroup) const {
    return std::ranges::any_of(_spawnedBubbles, [&](const engine::Ref<Bubble>& b) { return b && b->showsFirstGroup() == firstGroup; });
}

// Several passes can run at once, since each tap may start one. No wait lies between the count and
// the spawn, so together they still stop at six.
engine::Routine BubbleGame::SpawnBubbles() {
    _spawnCount = bubblesOnScreen;
    // Taps may remove bubbles while the pass waits: the count is asked anew each time.
    while (!gameIsDead && bubblesLeft() < _spawnCount) {
        spawnBubble();
        co_await engine::waitForSeconds(0.25);
    }
}

void BubbleGame::spawnBubble() {
    forgetDestroyed();
    engine::GameObject* go = _bubblePrefab->instantiate(world());
    Bubble* bubble = go ? go->getComponent<Bubble>() : nullptr;
    if (!bubble) return;
    go->transform().setPosition(_spawnPoint ? _spawnPoint->transform().position() : engine::Vector3{0, 0, 0});
    // The counter starts at -1, so the first bubble's plate gets 0 and its face 1, the next one's
    // 2 and 3. A newer bubble thus lies wholly over an older one.
    if (auto* sprite = go->getComponent<engine::SpriteRenderer>()) sprite->sortingOrder = ++sortingOrder;
    // Both groups stay represented: the first bubble is forced into the first group, the second
    // into the other if that is still absent, and later ones are drawn freely until a group has
    // run out.
    bool forceFirst = !anyShows(true);
    bool forceSecond = !forceFirst && !anyShows(false);
    bubble->InitBubble(destinationPoints(), firstGroupChance, forceFirst, forceSecond);
    _spawnedBubbles.push_back(*bubble);
    bubble->OnClick.add(*this, [this](Bubble& b, bool isGood) { OnBubbleClick(b, isGood); });
    ++sortingOrder;
    // The face is known only after InitBubble has chosen it, so its order is set last.
    if (engine::GameObject* face = bubble->CurrentChild())
        if (auto* sprite = face->getComponent<engine::SpriteRenderer>()) sprite->sortingOrder = sortingOrder;
}

void BubbleGame::OnBubbleClick(Bubble& bubble, bool isGood) {
    if (gameIsDead) return;
    // The bubble leaves the list before it is destroyed, so bubblesLeft and the group checks no
    // longer count it, whenever the destruction takes effect.
    std::erase_if(_spawnedBubbles, [&](const engine::Ref<Bubble>& b) { return !b || b.get() == &bubble; });
    engine::Vector3 at = bubble.transform().position();
    // The bubble may still be growing, which takes 2 to 4 seconds, and its tween must not outlive
    // the transform.
    engine::Tweens::kill(bubble.transform());
    world().destroy(bubble.gameObject());

    if (isGood) {
        Console::log("Good click!");
        play(goodFXSoundclip);
        spawnGoodEffect(at);
        ++_foundBubbles;
    } else {
        // Without a life display the value stays 1, so wrong taps never end the game.
        int lifes = lifeHUD ? lifeHUD->decreaseLifes() : 1;
        if (lifes <= 0) {
            Console::log("END GAME BAD!");
            // The game is lost with die(0) and won with die(1); in both cases the remaining
            // bubbles stop growing first.
            stopAllTweens();
            die(0);
            return;
        }
        Console::log("Bad click!");
        play(badFXSoundclip);
    }

    if (_foundBubbles >= _toFound) {
        stopAllTweens();
        Console::log("GAME OVER!");
        die(1);
        return;
    }
    if (bubblesLeft() < bubblesOnScreen) startRoutine(SpawnBubbles());
}

// This ends the growth only; the velocity of the bodies is left as it is.
void BubbleGame::stopAllTweens() {
    for (auto& b : _spawnedBubbles)
        if (b) engine::Tweens::kill(b->transform());
}
