#pragma once

namespace OskUtils::Interface {

// Turns a game's percentage of good first answers into its star score.
class IStarsScoreGeter {
public:
    virtual ~IStarsScoreGeter() = default;
    virtual int GetScore(int originalScore) = 0;
};

}  // namespace OskUtils::Interface
