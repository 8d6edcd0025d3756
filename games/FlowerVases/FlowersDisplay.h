#pragma once
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "framework/Common/MultiDimensionalArray.h"
#include "framework/Events/MouseEventType.h"
#include "framework/GameUtil/Randomizer.h"
#include "framework/Games/VadIza_MainGameScript.h"
#include "framework/Visual/ObjectSequence.h"

// One vase at a time holds one or two flowers; a row of flower circles waits below. The
// child taps the circles whose flower is missing from the vase; at three flowers the vase
// is done, smiles, and the next one appears. A flower the vase already holds costs a
// heart. All vases full wins.
//
// Every vase is a sequence of its looks and has a row of hidden flowers; a flower's name is
// the name of the circle child that shows the same flower.
class FlowersDisplay : public VadIza_MainGameScript {
public:
    using Sequence = OskUtils::Visual::ObjectSequence;
    using FlowerRow = OskUtils::Common::MultiDimensionalArray<engine::Ref<engine::GameObject>>;

    std::vector<engine::Ref<Sequence>> vases;
    std::vector<engine::Ref<Sequence>> flowerCircles;
    std::vector<FlowerRow> flowersInVases;
    // Where the first, second and third flower of a vase stand, in the vase's own units;
    // empty leaves each flower where the scene put it.
    std::vector<engine::Vector3> bouquetPlaces;
    // One per vase, shown when that vase is full (a smile); missing ones show nothing.
    std::vector<engine::Ref<engine::GameObject>> finishedMarks;

    bool canClick = false;
    std::optional<OskUtils::GameUtil::Randomizer> rndFlowerCircle;
    std::optional<OskUtils::GameUtil::Randomizer> rndFlowerInVases;
    std::optional<OskUtils::GameUtil::Randomizer> rndTopVases;
    std::optional<OskUtils::GameUtil::Randomizer> rndBottomVases;
    std::vector<engine::Ref<Sequence>> alreadyClicked;
    int currentVaseIndex = 0;

    static constexpr int flowersPerVase = 3;

    static void reflect(engine::Fields<FlowersDisplay>& f) {
        f.base<VadIza_MainGameScript>()
            .field("vases", &FlowersDisplay::vases)
            .field("flowerCircles", &FlowersDisplay::flowerCircles)
            .field("flowersInVases", &FlowersDisplay::flowersInVases)
            .field("bouquetPlaces", &FlowersDisplay::bouquetPlaces)
            .field("finishedMarks", &FlowersDisplay::finishedMarks);
    }

    void start() override;

    void DoAsk();
    void FlowerCircleClicked(Sequence& circle);
    void GoodEffectDone();

    // The first hidden flower of the current vase named like the circle's flower; null when none.
    engine::GameObject* FindCircleFlowerInVase(const Sequence& circle) const;
    int CountVisibleFlowersInVase(int vase) const;
    // The vase keeps its colours and shows its finished mark.
    void ShowVaseFinished(int vase);
    // Puts the `n`-th shown flower of a vase (0 first) at its place in the bouquet.
    void placeInBouquet(engine::GameObject& flower, int n) const;

    // The name of the flower a circle shows; empty when it shows none.
    static std::string flowerOf(const Sequence& circle);
    bool wronglyTapped(const Sequence& circle) const;

private:
    // An error naming the field when the scene cannot make a game; false then.
    bool checkScene() const;
    int flowerKindCount() const;
    bool isCircleFlower(const std::string& name) const;
    int rowLength() const;
    void listenToCircles();
    void onCircleEvent(Sequence* circle, OskUtils::Events::MouseEventType type);

    void showCircleFlowers();
    void prepareVase(int vase, std::set<std::string>& usedKeys);
    // Indices into a vase row of its starting flowers; the second is -1 for a single flower.
    std::pair<int, int> drawStartingFlowers();
    std::string startKey(int vase, int first, int second) const;
    void vaseFinished();
};
