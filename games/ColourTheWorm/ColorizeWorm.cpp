/*
 * Sets colouring tasks on a worm of circles until none is left empty. DoAsk draws a count and a
 * colour and slides the card in; taps then fill circles by pencil or empty them again, and the OK
 * button compares how many were filled in this task with the count asked. A match leads through
 * taskDone to the next DoAsk or to wormDone, while a mismatch costs a heart and empties the task's
 * circles. Two locks guard the order: canClick is shut from a right answer until the next card is
 * in place, canOkButtonBeClicked while a pencil is on its way.
 */
#include "games/ColourTheWorm/ColorizeWorm.h"

#include <algorithm>
#include <string>

#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Tween/Tweens.h"
#include "framework/Common/ObjectExtensions.h"
#include "framework/Common/RandomInt.h"
#include "framework/Events/MouseEventSystem.h"
#include "framework/Events/ParticleSystemEvent.h"
#include "framework/Events/SequenceMouseEvent.h"

using engine::Console;
using engine::Ease;
namespace Tweens = engine::Tweens;
using OskUtils::Events::MouseEventType;
using OskUtils::Visual::ObjectSequence;

namespace {

// 1,048,576 steps stay below 2^24, up to which a float holds every integer, so converting a draw
// loses nothing.
constexpr int UNIFORM_STEPS = 1 << 20;
constexpr int FINAL_EFFECTS = 20;
constexpr engine::Color PRESSED_GREY{0.5f, 0.5f, 0.5f, 1};
constexpr double PRESSED_TIME = 0.1;

// A uniform draw in [0, 1] from the framework's seedable generator.
float uniform01() { return float(OskUtils::Common::randomInt(0, UNIFORM_STEPS + 1)) / float(UNIFORM_STEPS); }
float uniform(float min, float max) { return min + (max - min) * uniform01(); }

// Compares addresses, so an entry matches only the very same object; an empty reference matches
// none.
template <class T>
bool contains(const std::vector<engine::Ref<T>>& list, const T& item) {
    return std::any_of(list.begin(), list.end(), [&](const engine::Ref<T>& r) { return r.get() == &item; });
}
template <class T>
void eraseOne(std::vector<engine::Ref<T>>& list, const T& item) {
    auto it = std::find_if(list.begin(), list.end(), [&](const engine::Ref<T>& r) { return r.get() == &item; });
    if (it != list.end()) list.erase(it);
}

}  // namespace

// With a chance of 0.25, about a quarter of the tasks ask for 1 and the rest split evenly between
// 2 and 3. The cap keeps a task solvable: draws 0.6 and 0.4 give 3, but with two circles left the
// answer is 2. `remaining` must be at least 1, or the count drops to 0.
int ColorizeWorm::numberFor(float firstDraw, float secondDraw, float chanceForNumberOne, int remaining) {
    int n = firstDraw < chanceForNumberOne ? 1 : (secondDraw > 0.5f ? 2 : 3);
    return std::min(n, remaining);
}

// Falls back to 1 so that the random range in start, 0 to count - 1, is never empty.
int ColorizeWorm::colourCount() const {
    if (color && color->childCount() > 0) return color->childCount();
    return 1;
}

void ColorizeWorm::start() {
    VadIza_MainGameScript::start();
    const std::string where = gameObject().path() + ": ";
    for (auto& circle : wormCircles) {
        if (!circle) {
            Console::logError(where + "an entry of 'wormCircles' is not a circle; it is left out", this);
            continue;
        }
        // Picture 0 is the empty circle, so three colours need four pictures. A circle with fewer
        // is reported but stays in the game.
        if (circle->childCount() < colourCount() + 1)
            Console::logError(where + "circle '" + circle->gameObject().path() + "' of 'wormCircles' has " +
                                  std::to_string(circle->childCount()) + " pictures, fewer than the " +
                                  std::to_string(colourCount() + 1) + " of an empty circle and every colour",
                              this);
        OskUtils::Common::GetOrAddComponent<OskUtils::Events::SequenceMouseEvent>(circle->gameObject())
            .MouseEvent.add(*this, [this](ObjectSequence* target, MouseEventType type) { WormCircleMouseEvent(target, type); });
        // Only circles that exist are counted, because an entry without one would leave the worm
        // impossible to finish.
        ++circlesToColorRemaining;
    }
    // Done after the loop, since erasing inside it would invalidate its iterators.
    std::erase_if(wormCircles, [](const engine::Ref<ObjectSequence>& c) { return !c; });
    if (okButton)
        OskUtils::Common::GetOrAddComponent<OskUtils::Events::MouseEventSystem>(*okButton).MouseEvent.add(
            *this, [this](engine::GameObject* target, MouseEventType type) { OkButtonClicked(target, type); });
    else Console::logError(where + "game field 'okButton' is not set; the worm cannot be checked", this);
    if (!color) Console::logError(where + "game field 'color' is not set; every task uses the first colour", this);
    if (!number) Console::logError(where + "game field 'number' is not set; the card shows no number", this);
    if (!pensulaPrefab) Console::logError(where + "game field 'pensulaPrefab' is not set; circles colour without a pencil", this);
    // The resting height must be read before DoAsk moves the card; taskDone slides it back there.
    if (paper) paperOriginalPositionY = paper->transform().position().y;
    else Console::logError(where + "game field 'paper' is not set; the card does not move", this);
    rndColor.emplace(0, colourCount() - 1, true);
    if (circlesToColorRemaining > 0) DoAsk();
    else Console::logError(where + "game field 'wormCircles' holds no circle; there is nothing to colour", this);
}

// Clearing the list leaves the pictures alone: circles of the finished task stay coloured, and a
// tap no longer empties them.
void ColorizeWorm::DoAsk() {
    currentlyColoredCircles.clear();
    float first = uniform01();
    // The second draw matters only when the first has not already settled on 1.
    float second = first < chanceForNumberOne ? 0 : uniform01();
    numberAsked = numberFor(first, second, chanceForNumberOne, circlesToColorRemaining);
    colorIndex = rndColor->getRandom();
    showCard();
}

void ColorizeWorm::showCard() {
    // Counts start at 1 and pictures at 0, so a task of 3 shows picture 2.
    if (number) number->setCurrentChildIndex(numberAsked - 1);
    if (color) color->setCurrentChildIndex(colorIndex);
    if (!paper) {
        canClick = true;
        return;
    }
    // Taps open only when the card has stopped, and stay shut if the game ended during the slide.
    Tweens::moveY(paper->transform(), PAPER_SHOWN_Y, paperMoveSpeed).setEase(Ease::Linear).onComplete([this] {
        canClick = !gameIsDead;
    });
}

bool ColorizeWorm::isColoredInThisTask(const ObjectSequence& circle) const {
    return contains(currentlyColoredCircles, circle);
}

bool ColorizeWorm::hasPencilOnItsWay(const ObjectSequence& circle) const { return contains(flyingTo, circle); }

void ColorizeWorm::WormCircleMouseEvent(ObjectSequence* target, MouseEventType type) {
    if (type != MouseEventType::CLICK || !canClick || gameIsDead || !target) return;
    // A second tap on a circle whose pencil is still on its way would send another one.
    if (hasPencilOnItsWay(*target)) return;
    // Nothing here limits how many circles get filled; too many is a mistake that the OK button
    // judges. Circles coloured in an earlier task ignore the tap.
    if (target->CurrentChildIndex() == 0) {
        flyPencilTo(*target);
    } else if (isColoredInThisTask(*target)) {
        target->setCurrentChildIndex(0);
        eraseOne(currentlyColoredCircles, *target);
    }
}

// The circle is listed and the OK button locked before anything else, so each way out has to
// release both: pencilArrived does, and so does the callback when the circle is gone.
void ColorizeWorm::flyPencilTo(ObjectSequence& circle) {
    flyingTo.emplace_back(circle);
    canOkButtonBeClicked = false;
    const int colour = colorIndex;
    engine::Ref<ObjectSequence> toCircle(circle);
    engine::GameObject* pencil = pensulaPrefab ? pensulaPrefab->instantiate(world()) : nullptr;
    if (!pencil) {
        pencilArrived(circle, colour);
        return;
    }
    engine::Transform& t = pencil->transform();
    // Without a holder the pencil starts from, and returns to, the place where it was created.
    engine::Vector3 holder = pensulaOriginalPosition ? pensulaOriginalPosition->transform().position() : t.position();
    t.setPosition(holder);
    if (auto* look = pencil->getComponent<ObjectSequence>()) look->setCurrentChildIndex(colour);
    // At 0.3 s a flight, the trip takes 0.3 out, 0.15 shaking and 0.3 back, 0.75 s in all; the
    // pencil goes at 0.9 s. A factor below 2.5 would cut the return short.
    world().destroy(*pencil, 3.0 * pensulaMoveSpeed);

    engine::Vector3 at = circle.transform().position();
    // The pencil keeps its holder's depth and takes only x and y from the circle.
    at.z = holder.z;
    // The callback sits after the shake, so at 0.3 s a flight the circle changes 0.45 s after the
    // tap.
    Tweens::sequence()
        .append(Tweens::move(t, at, pensulaMoveSpeed).setEase(Ease::Linear))
        .append(Tweens::shakePosition(t, pensulaMoveSpeed / 2.0, {1, 0, 0}, 0, 0, true))
        .appendCallback([this, toCircle, colour] {
            if (toCircle) {
                pencilArrived(*toCircle, colour);
                return;
            }
            // The circle went away under the pencil: it no longer holds the button.
            std::erase_if(flyingTo, [](const engine::Ref<ObjectSequence>& c) { return !c; });
            canOkButtonBeClicked = flyingTo.empty();
        })
        .append(Tweens::move(t, holder, pensulaMoveSpeed).setEase(Ease::Linear))
        .setTarget(*pencil);
}

// The button is released before the check for a dead game, and only once the last pencil has
// landed.
void ColorizeWorm::pencilArrived(ObjectSequence& circle, int colour) {
    eraseOne(flyingTo, circle);
    canOkButtonBeClicked = flyingTo.empty();
    if (gameIsDead) return;
    // Colour k is picture k + 1, so colour 2 shows picture 3.
    circle.setCurrentChildIndex(colour + 1);
    currentlyColoredCircles.emplace_back(circle);
}

void ColorizeWorm::OkButtonClicked(engine::GameObject*, MouseEventType type) {
    if (type != MouseEventType::CLICK || !canClick || !canOkButtonBeClicked || gameIsDead) return;
    flashOkButton();
    const int coloured = int(currentlyColoredCircles.size());
    // Pressing OK with nothing coloured flashes the button but costs no heart.
    if (coloured == 0) return;
    // Comparing counts is enough, because a pencil paints only the colour of the current task.
    if (coloured == numberAsked) {
        taskDone();
        return;
    }
    // The last heart: no more taps while the game hands over.
    if (lifeHUD && lifeHUD->currentLifes() <= 1) canClick = false;
    badAnswer();
    // Number and colour stay as they are, so the child tries the same task again.
    clearTask();
}

void ColorizeWorm::flashOkButton() {
    if (!okButtonRenderer) return;
    engine::SpriteRenderer& renderer = *okButtonRenderer;
    renderer.color = PRESSED_GREY;
    Tweens::delayedCall(PRESSED_TIME, [&renderer] { renderer.color = engine::Color::white(); }).setTarget(renderer);
}

void ColorizeWorm::clearTask() {
    for (auto& circle : currentlyColoredCircles)
        if (circle) circle->setCurrentChildIndex(0);
    currentlyColoredCircles.clear();
}

void ColorizeWorm::taskDone() {
    canClick = false;
    goodAnswer(okButton ? *okButton : gameObject());
    // numberFor never asks for more than what is left, so this lands exactly on 0: from 4, a task
    // of 3 leaves 1, and the next can only ask for 1.
    circlesToColorRemaining -= numberAsked;
    Console::log("circlesToColorRemaining: " + std::to_string(circlesToColorRemaining));
    if (circlesToColorRemaining <= 0) {
        wormDone();
        return;
    }
    if (!paper) {
        DoAsk();
        return;
    }
    // The next task is drawn after the card is back, so its pictures do not change during the
    // slide.
    Tweens::moveY(paper->transform(), paperOriginalPositionY, paperMoveSpeed).setEase(Ease::Linear).onComplete([this] {
        if (!gameIsDead) DoAsk();
    });
}

void ColorizeWorm::wormDone() {
    play(goodFXSoundclip);
    for (int i = 0; i < FINAL_EFFECTS; ++i) spawnGoodEffect({uniform(-8, 8), uniform(-4, 2), 0});
    // Only this extra effect is listened to; the scattered ones finish without ending the game.
    engine::GameObject* last = goodEffect ? goodEffect->instantiate(world()) : nullptr;
    auto* done = last ? last->getComponent<OskUtils::Events::ParticleSystemEvent>() : nullptr;
    if (!done) {
        // No stars to wait for: the worm is still coloured, so the game is still won.
        goodEnd();
        return;
    }
    last->transform().setPosition({0, 0, 0});
    done->ParticleSystemDone.add(*this, [this](OskUtils::Events::ParticleSystemEvent&) { goodEnd(); });
}

REGISTER_COMPONENT(ColorizeWorm);
