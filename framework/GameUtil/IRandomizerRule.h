#pragma once

namespace OskUtils::GameUtil {

// Tells a randomizer which numbers it may not draw right now.
template <class T>
class IRandomizerRule {
public:
    virtual ~IRandomizerRule() = default;

    virtual bool IsBlocked(T arg) const = 0;
    virtual void addBlock(T arg) = 0;
    virtual void removeBlock(T arg) = 0;
    virtual T getLastBlock() const = 0;
    virtual bool hasNumbersLeft() const = 0;
    virtual int getNumbersLeft() const = 0;
    virtual void Reset() = 0;
};

}  // namespace OskUtils::GameUtil
