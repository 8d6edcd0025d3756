#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "framework/Events/MouseEventType.h"
#include "framework/GameUtil/Randomizer.h"
#include "framework/Games/VadIza_MainGameScript.h"
#include "framework/Visual/ObjectSequence.h"

// Pieces of trash lie on the ground below three bins. One piece at a time is circled; the
// child taps the bin it belongs in. The right bin swallows the piece, a wrong one costs a
// heart. Every piece sorted wins.
//
// Every place is an object sequence of the same twenty items: paper first, then plastic,
// then glass. A bin's object name is part of the names of the items that go into it.
class CollectTrash : public VadIza_MainGameScript {
public:
    using TrashPlace = OskUtils::Visual::ObjectSequence;

    static constexpr int itemCount = 20;
    static constexpr int firstPlastic = 7;
    static constexpr int firstGlass = 15;

    std::vector<engine::Ref<TrashPlace>> trashSequences;
    std::vector<engine::Ref<engine::GameObject>> trashCircles;
    std::vector<engine::Ref<engine::GameObject>> trashCans;
    float trashMoveSpeed = 0.5f;

    bool canClick = false;
    std::optional<OskUtils::GameUtil::Randomizer> rndTrash;
    std::optional<OskUtils::GameUtil::Randomizer> rndPaperTrash, rndPlasticTrash, rndGlassTrash;
    // Bins tapped wrongly for the marked piece.
    std::vector<engine::Ref<engine::GameObject>> alreadyClicked;
    int currentTrashIndex = -1;

    static void reflect(engine::Fields<CollectTrash>& f) {
        f.base<VadIza_MainGameScript>()
            .field("trashSequences", &CollectTrash::trashSequences)
            .field("trashCircles", &CollectTrash::trashCircles)
            .field("trashCans", &CollectTrash::trashCans)
            .field("trashMoveSpeed", &CollectTrash::trashMoveSpeed);
    }

    void start() override;

    void DoAsk();
    void TrashCanClicked(engine::GameObject& can);

    // The item a place shows, and whether it goes into `can`.
    static const engine::GameObject* itemOf(const TrashPlace& place) { return place.CurrentChild(); }
    static bool belongsIn(const engine::GameObject& item, const engine::GameObject& can);
    bool wronglyClicked(const engine::GameObject& can) const;

private:
    // An error naming the field when the scene cannot be played; false then.
    bool checkScene() const;
    void markNextTrash();
    void goodClick(engine::GameObject& can);
    void badClick(engine::GameObject& can);
    void trashArrived(int place);
    static void setSortingOrder(TrashPlace& place, int order);
};
