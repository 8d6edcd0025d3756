/*
 * Works out the position from the elapsed time instead of adding a step per frame, so rounding
 * errors do not pile up.
 */
#include "framework/Visual/BackgroundRepeater.h"

#include <cmath>

#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Scene/ComponentRegistry.h"

namespace OskUtils::Visual {

REGISTER_COMPONENT(BackgroundRepeater);

void BackgroundRepeater::start() {
    startPosition = transform().position();
    startTime_ = engine::Time::time();
}

void BackgroundRepeater::update() {
    if (!(tileSizeZ > 0)) return;
    double travelled = (engine::Time::time() - startTime_) * scrollSpeed;
    float shift = float(std::fmod(travelled, double(tileSizeZ)));
    // fmod keeps the sign of the distance, so a negative speed needs one tile added: -3 with a
    // tile of 10 becomes 7.
    if (shift < 0) shift += tileSizeZ;
    transform().setPosition(startPosition - engine::Vector3{shift, 0, 0});
}

}  // namespace OskUtils::Visual
