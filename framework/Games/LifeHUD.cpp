#include "framework/Games/LifeHUD.h"

#include "engine/Core/GameObject.h"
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
        if (engine::SpriteRenderer* heart = hearts[size_t(_currentLifes)].get()) heart->setEnabled(false);
    }
    return _currentLifes;
}

REGISTER_COMPONENT(LifeHUD);

}  // namespace OskUtils::Interface
