/*
 * Holds the scene fields and the round state of the missing-house game. The lists starting with
 * "up" describe the street and those starting with "down" the candidates; within each group, one
 * index means the same house. DoAsk fills a question, DownHouseClicked judges a tap, and
 * FSCreen_FadeEvent links the veil to both. The private steps rely on checkFields having accepted
 * the lists.
 */
#pragma once
#include <optional>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Scene/Fields.h"
#include "framework/Events/MouseEventType.h"
#include "framework/GameUtil/Randomizer.h"
#include "framework/Games/VadIza_MainGameScript.h"
#include "framework/Visual/FadeScreen/FadeScreen.h"
#include "framework/Visual/ObjectSequence.h"

// A street of three numbered houses, counting up or down, with one house missing and a
// question panel in its place. The child taps the candidate below that carries the
// missing number; it grows and moves into the gap.
class FindHouse : public VadIza_MainGameScript {
public:
    using Sequence = OskUtils::Visual::ObjectSequence;

    // Covers the gap; DoAsk moves it sideways to the hidden house, and a right tap hides it.
    engine::Ref<engine::GameObject> questionPanel;
    std::vector<engine::Ref<engine::GameObject>> upHouses;
    // The number shown by each street house is the index of the current child.
    std::vector<engine::Ref<Sequence>> upHouseNumbers;
    // The look of each street house, drawn anew for every question.
    std::vector<engine::Ref<Sequence>> upHouseHouses;
    std::vector<engine::Ref<engine::GameObject>> downHouses;
    std::vector<engine::Ref<Sequence>> downHouseNumbers;
    std::vector<engine::Ref<Sequence>> downHouseHouses;
    // This list and downPanels may be shorter than downHouses or have empty entries; those are
    // skipped.
    std::vector<engine::Ref<engine::SpriteRenderer>> downCircleRenderer;
    std::vector<engine::Ref<engine::GameObject>> downPanels;
    float houseMoveSpeed = 1;  // seconds
    int toAsk = 3;
    // Questions answered correctly so far; it goes up after the effect, not at the tap.
    int asked = 0;

    // True only while a question waits for an answer and no veil covers it.
    bool canClick = false;
    // Empty until start has checked the fields, because the range of rndHouse comes from a checked
    // sequence.
    std::optional<OskUtils::GameUtil::Randomizer> rndNumber;
    std::optional<OskUtils::GameUtil::Randomizer> rndHouse;
    // Home places by candidate index, taken once in start.
    std::vector<engine::Vector3> downHouseOriginalPositions;
    int currentHiddenUpHouseIndex = 0;
    engine::Ref<OskUtils::Visual::FadeScreen> FSCreen;
    // Candidates tapped wrongly in this question, so that one house cannot cost two hearts.
    std::vector<engine::Ref<engine::GameObject>> alreadyClicked;

    static void reflect(engine::Fields<FindHouse>& f) {
        f.base<VadIza_MainGameScript>()
            .field("questionPanel", &FindHouse::questionPanel)
            .field("upHouses", &FindHouse::upHouses)
            .field("upHouseNumbers", &FindHouse::upHouseNumbers)
            .field("upHouseHouses", &FindHouse::upHouseHouses)
            .field("downHouses", &FindHouse::downHouses)
            .field("downHouseNumbers", &FindHouse::downHouseNumbers)
            .field("downHouseHouses", &FindHouse::downHouseHouses)
            .field("downCircleRenderer", &FindHouse::downCircleRenderer)
            .field("downPanels", &FindHouse::downPanels)
            .field("houseMoveSpeed", &FindHouse::houseMoveSpeed)
            .field("toAsk", &FindHouse::toAsk)
            .field("asked", &FindHouse::asked);
    }
    void start() override;

    void DoAsk();
    void DownHouseClicked(engine::GameObject* target, OskUtils::Events::MouseEventType type);
    void FSCreen_FadeEvent(OskUtils::Visual::FadeScreen& screen, OskUtils::Visual::FadeState state);

    // The number child that street house `index` shows.
    int upNumber(int index) const;
    int downNumber(int index) const;
    // Derived from the hidden house, so there is no second copy to keep in step.
    int missingNumber() const { return upNumber(currentHiddenUpHouseIndex); }
    // Index of `house` among the candidates, -1 when it is none of them.
    int downIndexOf(const engine::GameObject& house) const;

private:
    bool checkFields();
    void showStreet();
    void resetCandidate(int index);
    void goodClick(int index);
    void arrived(int index);
    void effectDone();
    void setCandidateLayer(int index, const char* layer);
    bool wasClicked(const engine::GameObject& house) const;

    // Set by checkFields in start; while it is false, neither DoAsk nor the veil handler does
    // anything.
    bool playable = false;
};
