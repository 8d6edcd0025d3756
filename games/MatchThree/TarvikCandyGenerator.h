#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/Scene/Fields.h"
#include "engine/Scene/Prefab.h"
#include "framework/GameUtil/Randomizer.h"
#include "games/MatchThree/ICandyGenerator.h"

// Picks `numberOfDifferentCandies` kinds of sweet for one game and then gives them out so
// that two new pieces in a row are never of the same kind. Eggs can come in two ways: as
// a kind among `allCandyPrefabs`, or paced by count through `specialPrefab`, which lets
// the scene decide when the first egg comes, how many sweets lie between two eggs and how
// many eggs a game has.
class TarvikCandyGenerator : public ICandyGenerator {
public:
    std::vector<std::shared_ptr<engine::Prefab>> allCandyPrefabs;
    int numberOfDifferentCandies = 3;
    std::vector<std::shared_ptr<engine::Prefab>> candiePrefabs;
    std::optional<OskUtils::GameUtil::Randomizer> rndDifferentCandy;
    std::optional<OskUtils::GameUtil::Randomizer> candyRandom;

    std::shared_ptr<engine::Prefab> specialPrefab;
    // The piece with this index (0 = the first piece made) is the first egg...
    int firstSpecialAfter = 0;
    // ...and every specialEvery-th piece after it is one too, up to maxSpecials eggs.
    int specialEvery = 12;
    int maxSpecials = 0;

    int elementsMade = 0;
    int specialsMade = 0;

    static void reflect(engine::Fields<TarvikCandyGenerator>& f) {
        f.field("allCandyPrefabs", &TarvikCandyGenerator::allCandyPrefabs)
            .field("numberOfDifferentCandies", &TarvikCandyGenerator::numberOfDifferentCandies)
            .field("specialPrefab", &TarvikCandyGenerator::specialPrefab)
            .field("firstSpecialAfter", &TarvikCandyGenerator::firstSpecialAfter)
            .field("specialEvery", &TarvikCandyGenerator::specialEvery)
            .field("maxSpecials", &TarvikCandyGenerator::maxSpecials);
    }

    void awake() override;
    std::shared_ptr<engine::Prefab> getElement() override;

private:
    void chooseKinds();
    bool specialIsDue() const;
};
