/*
 * Draws the kinds of sweet for one game once, in awake, then hands out one template per getElement
 * call. Two counters, pieces made and eggs made, decide when an egg takes the place of a sweet.
 * awake has to run before the first getElement, since it builds the randomizer and makes
 * specialEvery usable as a divisor.
 */
#include "games/MatchThree/TarvikCandyGenerator.h"

#include <algorithm>
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"
#include "framework/GameUtil/RandomizerRules/DefaultRandomRule.h"
#include "framework/GameUtil/RandomizerRules/SemiRandom.h"

REGISTER_COMPONENT(TarvikCandyGenerator);

using engine::Console;
using OskUtils::GameUtil::Randomizer;

void TarvikCandyGenerator::awake() {
    // A template that failed to load was already reported by its loader.
    std::erase(allCandyPrefabs, nullptr);
    // Comes after the nulls are gone, because the size of the list sets the cap and its indices
    // are drawn.
    chooseKinds();
    if (specialEvery < 1) {
        Console::logError(gameObject().path() + ": field 'specialEvery' is " + std::to_string(specialEvery) +
                              "; eggs come one piece apart",
                          this);
        specialEvery = 1;
    }
}

void TarvikCandyGenerator::chooseKinds() {
    candiePrefabs.clear();
    if (allCandyPrefabs.empty()) {
        Console::logError(gameObject().path() + ": field 'allCandyPrefabs' holds no template; the board stays empty", this);
        return;
    }
    // Five kinds wanted from three templates become three.
    numberOfDifferentCandies = std::min(numberOfDifferentCandies, int(allCandyPrefabs.size()));
    if (numberOfDifferentCandies < 2) {
        Console::logError(gameObject().path() + ": field 'numberOfDifferentCandies' leaves " +
                              std::to_string(std::max(numberOfDifferentCandies, 0)) +
                              " kinds; two new pieces in a row cannot differ",
                          this);
        numberOfDifferentCandies = std::max(numberOfDifferentCandies, 1);
    }
    rndDifferentCandy.emplace(Randomizer::CreateRandomizer<OskUtils::GameUtil::RandomizerRules::DefaultRandomRule>(
        allCandyPrefabs, false));
    for (int i = 0; i < numberOfDifferentCandies; ++i) candiePrefabs.push_back(allCandyPrefabs[size_t(rndDifferentCandy->getRandom())]);
    // Draws indices into candiePrefabs, so it is built once that list is full.
    candyRandom.emplace(Randomizer::CreateRandomizer<OskUtils::GameUtil::RandomizerRules::SemiRandom>(candiePrefabs, false));
}

// With firstSpecialAfter 5 and specialEvery 12 the pieces with index 5, 17 and 29 are eggs, as
// long as maxSpecials allows three.
bool TarvikCandyGenerator::specialIsDue() const {
    if (!specialPrefab || specialsMade >= maxSpecials || elementsMade < firstSpecialAfter) return false;
    return (elementsMade - firstSpecialAfter) % specialEvery == 0;
}

std::shared_ptr<engine::Prefab> TarvikCandyGenerator::getElement() {
    // Asked before elementsMade grows, so that the first piece is tested as index 0.
    const bool special = specialIsDue();
    ++elementsMade;
    if (special) {
        ++specialsMade;
        return specialPrefab;
    }
    if (candiePrefabs.empty()) return nullptr;
    return candiePrefabs[size_t(candyRandom->getRandom())];
}
