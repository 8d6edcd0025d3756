#pragma once
#include <optional>
#include <vector>

#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "framework/Events/MouseEventType.h"
#include "framework/GameUtil/Randomizer.h"
#include "framework/Games/VadIza_MainGameScript.h"
#include "framework/Visual/FadeScreen/FadeScreen.h"
#include "framework/Visual/ObjectSequence.h"

// Two birds sit on the branch, one on each side; below them a row of birds. The child
// pairs each top bird with the one bird below of the same kind, which then flies up and
// sits beside its partner. Two pairs end a question; `toAsk` questions win.
//
// Every bird is an object sequence whose children are the bird kinds, in the same order
// everywhere; the first child of each kind is its selection marker.
class MatchBirds : public VadIza_MainGameScript {
public:
    using Bird = OskUtils::Visual::ObjectSequence;

    // Two slots per side: one shows the bird, the other stays free for its partner.
    std::vector<engine::Ref<Bird>> leftUpBirds;
    std::vector<engine::Ref<Bird>> rightUpBirds;
    std::vector<engine::Ref<Bird>> downBirds;
    float birdMoveTime = 1;
    int toAsk = 3;
    int asked = 0;

    // Birds already paired in this question.
    std::vector<engine::Ref<Bird>> cantClick;
    std::optional<OskUtils::GameUtil::Randomizer> rndBird;
    std::vector<engine::Vector3> originalBirdPositions;
    engine::Ref<Bird> upBirdClicked;
    engine::Ref<Bird> downBirdClicked;
    engine::Ref<Bird> shownLeftBird, hiddenLeftBird, shownRightBird, hiddenRightBird;
    bool canClick = false;
    int pairsFound = 0;
    engine::Ref<OskUtils::Visual::FadeScreen> FSCreen;

    static constexpr int pairsPerQuestion = 2;
    static constexpr double nextAskDelay = 1.5;

    static void reflect(engine::Fields<MatchBirds>& f) {
        f.base<VadIza_MainGameScript>()
            .field("leftUpBirds", &MatchBirds::leftUpBirds)
            .field("rightUpBirds", &MatchBirds::rightUpBirds)
            .field("downBirds", &MatchBirds::downBirds)
            .field("birdMoveTime", &MatchBirds::birdMoveTime)
            .field("toAsk", &MatchBirds::toAsk)
            .field("asked", &MatchBirds::asked);
    }

    void start() override;

    void DoAsk();
    void UpBirdClicked(Bird& bird);
    void DownBirdClicked(Bird& bird);
    void NextAsk();
    void FSCreen_FadeEvent(OskUtils::Visual::FadeScreen& screen, OskUtils::Visual::FadeState state);

    // The kind a bird shows.
    static int kindOf(const Bird& bird) { return int(bird.CurrentChildIndex()); }
    bool isPaired(const Bird& bird) const;
    static bool markerShown(const Bird& bird);

private:
    // An error naming the field when the scene cannot make a question; false then.
    bool checkScene() const;
    int kindCount() const;
    void listenTo(const std::vector<engine::Ref<Bird>>& birds, bool up);
    void onBirdEvent(Bird* bird, OskUtils::Events::MouseEventType type, bool up);

    void showOneSlot(const std::vector<engine::Ref<Bird>>& slots, engine::Ref<Bird>& shown, engine::Ref<Bird>& hidden);
    int drawKindOtherThan(std::initializer_list<int> taken);

    // One selection per group; `own` is the tapped bird's group.
    void birdClicked(Bird& bird, engine::Ref<Bird>& own, engine::Ref<Bird>& other);
    void pairFound(Bird& tapped);
    void wrongPair(engine::Ref<Bird>& selectedBefore);
    void BirdFlyDone();
    engine::Routine nextAskLater();

    // The side of the branch a top bird sits on gives the free slot its partner flies to.
    Bird* freeSlotBeside(const Bird& upBird) const;
    bool veilCovers() const;

    static void setMarker(Bird& bird, bool shown);
    static void hideAllMarkers(Bird& bird);
    static void setSortingOrder(Bird& bird, int order);
};
