/*
 * Creates the default score getter on first use and keeps it until replaced or reset.
 */
#include "framework/Games/StarsScoreHelper.h"

#include "framework/Games/DefaultStarsScoreGeter.h"

namespace OskUtils::Interface {

IStarsScoreGeter& StarsScoreHelper::iGeter() {
    if (!geter_) geter_ = std::make_shared<DefaultStarsScoreGeter>();
    return *geter_;
}

}  // namespace OskUtils::Interface
