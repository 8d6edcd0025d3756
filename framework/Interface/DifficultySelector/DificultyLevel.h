#pragma once

namespace OskUtils::Interface::DifficultySelector {

// The level chosen on the difficulty screen, for the game that opens next: 0 easy, 1 hard.
// Kept for the life of the process only.
class DificultyLevel {
public:
    static inline int SelectedDifficulty = 0;
};

}  // namespace OskUtils::Interface::DifficultySelector
