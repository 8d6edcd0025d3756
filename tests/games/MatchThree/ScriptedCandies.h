#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Scene/Prefab.h"
#include "games/MatchThree/ICandyGenerator.h"

// A generator that hands out a written list of templates, then nothing: the board a test
// lays out comes in exactly as written.
class ScriptedCandies : public ICandyGenerator {
public:
    std::vector<std::shared_ptr<engine::Prefab>> queue;
    size_t given = 0;

    std::shared_ptr<engine::Prefab> getElement() override { return given < queue.size() ? queue[given++] : nullptr; }
};
