#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Scene/Fields.h"
#include "engine/Scene/Prefab.h"
#include "framework/Events/MouseEventType.h"
#include "framework/GameUtil/Randomizer.h"
#include "framework/Games/VadIza_MainGameScript.h"
#include "framework/Visual/ObjectSequence.h"

// A worm of empty circles and a card with a number and a colour: the child colours that
// many circles (a pencil flies to each) and presses OK. The worm all coloured wins.
// Every colour sequence (card, pencil, circles) uses the same colour order.
class ColorizeWorm : public VadIza_MainGameScript {
public:
    engine::Ref<engine::GameObject> paper;
    std::shared_ptr<engine::Prefab> pensulaPrefab;
    engine::Ref<engine::GameObject> pensulaOriginalPosition;
    engine::Ref<OskUtils::Visual::ObjectSequence> number;
    engine::Ref<OskUtils::Visual::ObjectSequence> color;
    engine::Ref<engine::GameObject> okButton;
    engine::Ref<engine::SpriteRenderer> okButtonRenderer;
    // Child 0 empty, child k + 1 coloured with colour k.
    std::vector<engine::Ref<OskUtils::Visual::ObjectSequence>> wormCircles;

    float chanceForNumberOne = 0.25f;
    float pensulaMoveSpeed = 0.3f;  // seconds of one pencil flight
    float paperMoveSpeed = 0.5f;    // seconds of a card slide

    bool canClick = false;
    int circlesToColorRemaining = 0;
    int numberAsked = 0;
    int colorIndex = 0;
    std::optional<OskUtils::GameUtil::Randomizer> rndColor;
    std::vector<engine::Ref<OskUtils::Visual::ObjectSequence>> currentlyColoredCircles;
    bool canOkButtonBeClicked = true;
    float paperOriginalPositionY = 0;

    // Where the card stops to be read.
    static constexpr float PAPER_SHOWN_Y = 4.19f;

    static void reflect(engine::Fields<ColorizeWorm>& f) {
        f.base<VadIza_MainGameScript>()
            .field("paper", &ColorizeWorm::paper)
            .field("pensulaPrefab", &ColorizeWorm::pensulaPrefab)
            .field("pensulaOriginalPosition", &ColorizeWorm::pensulaOriginalPosition)
            .field("number", &ColorizeWorm::number)
            .field("color", &ColorizeWorm::color)
            .field("okButton", &ColorizeWorm::okButton)
            .field("okButtonRenderer", &ColorizeWorm::okButtonRenderer)
            .field("wormCircles", &ColorizeWorm::wormCircles)
            .field("chanceForNumberOne", &ColorizeWorm::chanceForNumberOne)
            .field("pensulaMoveSpeed", &ColorizeWorm::pensulaMoveSpeed)
            .field("paperMoveSpeed", &ColorizeWorm::paperMoveSpeed);
    }

    void start() override;

    void WormCircleMouseEvent(OskUtils::Visual::ObjectSequence* target, OskUtils::Events::MouseEventType type);
    void OkButtonClicked(engine::GameObject* target, OskUtils::Events::MouseEventType type);
    void DoAsk();

    // The count of a task with `remaining` empty circles, from two draws in [0, 1].
    static int numberFor(float firstDraw, float secondDraw, float chanceForNumberOne, int remaining);
    int pencilsInFlight() const { return int(flyingTo.size()); }

private:
    bool isColoredInThisTask(const OskUtils::Visual::ObjectSequence& circle) const;
    bool hasPencilOnItsWay(const OskUtils::Visual::ObjectSequence& circle) const;
    void flyPencilTo(OskUtils::Visual::ObjectSequence& circle);
    void pencilArrived(OskUtils::Visual::ObjectSequence& circle, int colour);
    void clearTask();
    void flashOkButton();
    void taskDone();
    void wormDone();
    void showCard();
    int colourCount() const;

    // Circles a pencil is flying to; the OK button waits for all of them.
    std::vector<engine::Ref<OskUtils::Visual::ObjectSequence>> flyingTo;
};
