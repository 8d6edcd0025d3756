/*
 * Keeps a count of lives in step with a row of heart sprites. Waking sets the count to the number
 * of hearts. A loss lowers it, disables the heart at the new count and leaves a temporary copy
 * behind, which plays the loss animation and is destroyed when that ends.
 */
#include "framework/Games/LifeHUD.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Tween/Tweens.h"
#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"

namespace OskUtils::Interface {

void LifeHUD::awake() {
    _currentLifes = int(hearts.size());
    if (hearts.empty()) engine::Console::logError(gameObject().path() + ": LifeHUD field 'hearts' is empty; the game has no lives", this);
}

int LifeHUD::decreaseLifes() {
    _currentLifes -= 1;
    if (_currentLifes < 0) {
        _currentLifes = 0;
        engine::Console::logError("Lives tryed to diip below 0. Bug?", this);
    }
    if (_currentLifes < int(hearts.size())) {
        // After the decrement the count is also the index of the heart to hide: with 5 hearts the
        // first loss gives 4 and hides hearts[4].
        if (engine::SpriteRenderer* heart = hearts[size_t(_currentLifes)].get()) {
            heart->setEnabled(false);
            showGoing(*heart);
        }
    }
    return _currentLifes;
}

void LifeHUD::showGoing(const engine::SpriteRenderer& heart) {
    engine::Transform& from = heart.transform();
    engine::GameObject& going = world().createObject("LostHeart", from.parent());
    going.transform().setPosition(from.position());
    going.transform().setLocalScale(from.localScale());
    auto& picture = going.addComponent<engine::SpriteRenderer>();
    picture.sprite = heart.sprite;
    picture.color = heart.color;
    picture.sortingLayerName = heart.sortingLayerName;
    picture.sortingOrder = heart.sortingOrder + 1;
    engine::Transform& t = going.transform();
    engine::Tweens::shakeRotation(t, LOSS_SECONDS, {0, 0, 25}, 16, 0, true).setTarget(going);
    engine::Tweens::scale(t, 0.0f, LOSS_SECONDS).setEase(engine::Ease::InBack).setTarget(going).onComplete(
        [ref = engine::Ref<engine::GameObject>(&going)] {
            // The reference is tested because the copy may have been destroyed before the tween
            // completes.
            if (ref) engine::World::current().destroy(*ref);
        });
}

REGISTER_COMPONENT(LifeHUD);

}  // namespace OskUtils::Interface
