/*
 * Tests rising upper bounds in order, so the first that fits decides: 50 yields 75.
 */
#include "framework/Games/DefaultStarsScoreGeter.h"

namespace OskUtils::Interface {

int DefaultStarsScoreGeter::GetScore(int originalScore) {
    if (originalScore <= 16) return 0;
    if (originalScore <= 49) return 50;
    if (originalScore <= 82) return 75;
    return 100;
}

}  // namespace OskUtils::Interface
