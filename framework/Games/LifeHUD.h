#pragma once
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Scene/Fields.h"

namespace OskUtils::Interface {

// The row of hearts of a game: one heart per life, lost from the end of the row.
class LifeHUD : public engine::Component {
public:
    std::vector<engine::Ref<engine::SpriteRenderer>> hearts;
    int _currentLifes = 5;

    static void reflect(engine::Fields<LifeHUD>& f) { f.field("hearts", &LifeHUD::hearts); }
    void awake() override;

    // Takes one life and hides its heart, which a copy shows going (it shrinks with a
    // shake), so that a child sees the loss; the lives left, never below 0.
    int decreaseLifes();
    static constexpr double LOSS_SECONDS = 0.4;
    int currentLifes() const { return _currentLifes; }

private:
    void showGoing(const engine::SpriteRenderer& heart);
};

}  // namespace OskUtils::Interface
