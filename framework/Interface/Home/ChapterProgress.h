#pragma once
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/Fields.h"

namespace OskUtils::Interface {

// Under a home-screen chapter button ("cap" + chapter): one gold star for every game of
// the chapter the child has won, filled from the left; the others stay hidden, so their
// empty places show.
class ChapterProgress : public engine::Component {
public:
    // One per game of the chapter.
    std::vector<engine::Ref<engine::GameObject>> wonStars;

    static void reflect(engine::Fields<ChapterProgress>& f) { f.field("wonStars", &ChapterProgress::wonStars); }
    void start() override;
};

}  // namespace OskUtils::Interface
