#pragma once
#include "framework/Games/IStarsScoreGeter.h"

namespace OskUtils::Interface {

// 0 up to 16 %, 50 up to 49 %, 75 up to 82 %, 100 from 83 %.
class DefaultStarsScoreGeter : public IStarsScoreGeter {
public:
    int GetScore(int originalScore) override;
};

}  // namespace OskUtils::Interface
