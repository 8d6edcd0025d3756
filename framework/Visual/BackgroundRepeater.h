#pragma once
#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "engine/Scene/Fields.h"

namespace OskUtils::Visual {

// Scrolls its object to the left at `scrollSpeed` and jumps back by one tile every
// `tileSizeZ` units: endless when the picture repeats at that length.
class BackgroundRepeater : public engine::Component {
public:
    float scrollSpeed = 0;
    float tileSizeZ = 0;
    engine::Vector3 startPosition;  // taken on the first frame

    static void reflect(engine::Fields<BackgroundRepeater>& f) {
        f.field("scrollSpeed", &BackgroundRepeater::scrollSpeed).field("tileSizeZ", &BackgroundRepeater::tileSizeZ);
    }

    void start() override;
    void update() override;

private:
    double startTime_ = 0;
};

}  // namespace OskUtils::Visual
