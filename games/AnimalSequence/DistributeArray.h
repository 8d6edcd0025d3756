#pragma once
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "games/AnimalSequence/DistributionAxis.h"

// Spreads objects evenly along one axis between two ends: the first object and the one
// farthest from it keep their places; every other object, in the order given, goes to
// the next equal step between them. Their other coordinates stay. Missing objects are
// left out; fewer than three objects stay as they are.
void DistributeArray(const std::vector<engine::Ref<engine::GameObject>>& array, DistributionAxis axis);
